#!/usr/bin/env bash
# Windows 7 SP1 starts the program: it imports no DLL and no function by name that
# windows_7_sp1.txt says Windows 7 SP1 lacks, for the loader refuses to start a program that does.
#   imports.sh program OBJDUMP EXE      the import table of EXE, as the loader reads it
#   imports.sh runtime NM FILE...       what the static run time's archives and objects import,
#                                       whichever of their parts a program links
# Names each offending function with its DLL and the version that brought it, and exits with 1.
set -euo pipefail
table=$(dirname "$0")/windows_7_sp1.txt

if [ $# -lt 3 ] || { [ "$1" != program ] && [ "$1" != runtime ]; }; then
  echo "usage: imports.sh program OBJDUMP EXE | imports.sh runtime NM FILE..." >&2
  exit 2
fi
kind=$1
tool=$2
shift 2

# The imports as "WHERE<TAB>DLL<TAB>FUNCTION" lines. An archive's references name no DLL: there
# the function counts as lacking when any DLL of the table has it from a later version only.
imports() {
  if [ "$kind" = program ]; then
    "$tool" -p "$1" | awk -v OFS='\t' -v where="${1##*/}" '
      /^\tDLL Name: / { dll = $3; next }
      /^$/ { dll = "" }
      dll != "" && /^\t[0-9a-f]+\t/ { print where, dll, ($NF == "<none>" ? "ordinal " $2 : $NF) }'
  else
    # Objects without symbols are no fault.
    "$tool" -u -A "$@" 2> >(grep -v ': no symbols$' >&2) | awk -v OFS='\t' '
      $NF ~ /^__imp_/ { where = $1; sub(/:$/, "", where); sub(/.*\//, "", where)
                        print where, "", substr($NF, 7) }'
  fi
}

imports "$@" | awk -F'\t' -v kind="$kind" '
  FNR == NR {
    sub(/#.*/, "")
    n = split($0, field, " ")
    if (n == 0) next
    dll = tolower(field[1])
    if (n == 1) { has[dll] = 1; next }
    since = field[3]
    for (i = 4; i <= n; i++) since = since " " field[i]
    lacks[dll, field[2]] = since
    lacksIn[field[2]] = field[1] " has it from " since " on"
    next
  }
  { count++; dll = tolower($2) }
  kind == "program" && !(dll in has) {
    print $1 " imports " $3 " from " $2 ", a DLL that Windows 7 SP1 may not have"; bad++; next }
  kind == "program" && ((dll, $3) in lacks) {
    print $1 " imports " $3 " from " $2 ", which Windows 7 SP1 lacks: it came with " lacks[dll, $3]; bad++; next }
  kind == "runtime" && ($3 in lacksIn) {
    print $1 " imports " $3 ", which Windows 7 SP1 lacks: " lacksIn[$3]; bad++ }
  END {
    if (!count) { print "no imports were read"; exit 1 }
    if (bad) exit 1
    print count " imports, none that Windows 7 SP1 lacks"
  }' "$table" -
