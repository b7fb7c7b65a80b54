#!/usr/bin/env bash
# The commands that fill a folder of their own delete and refill only folders they made
# themselves: given one that holds someone's files, or a file, they end with their exit code and a
# refusal before anything else runs, and every file is still there.
#   refuses_foreign_folders.sh arm64-sysroot   also with the work folder FOLDER.apt beside it taken
#   refuses_foreign_folders.sh wine-prefix     and tools/wine-run refuses a prefix that does not
#                                              exist, which Wine would otherwise make on the spot
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
command=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "$command test: $*" >&2
  exit 1
}

case $command in
  arm64-sysroot) code=1 refusal="not a folder this command made" ;;
  wine-prefix) code=2 refusal="not a prefix this command made" ;;
  *) fail "no such command to test" ;;
esac

refuses() {
  local folder=$1 kept=$2
  local said status=0
  said=$(bash "$source/tools/$command" "$folder" 2>&1) || status=$?
  [ "$status" -eq "$code" ] || fail "$folder: exit code $status, expected $code (it said: $said)"
  grep -q "$refusal" <<<"$said" || fail "$folder: no refusal in: $said"
  [ -f "$kept" ] && [ "$(cat "$kept")" = data ] || fail "$kept was changed or deleted"
}

mkdir "$scratch/mine"
echo data >"$scratch/mine/thesis.txt"
refuses "$scratch/mine" "$scratch/mine/thesis.txt"

echo data >"$scratch/file"
refuses "$scratch/file" "$scratch/file"

case $command in
  arm64-sysroot)
    mkdir -p "$scratch/other.apt"
    echo data >"$scratch/other.apt/notes"
    refuses "$scratch/other" "$scratch/other.apt/notes"
    [ ! -e "$scratch/other" ] || fail "it made $scratch/other although it refused"
    ;;
  wine-prefix)
    status=0
    said=$(bash "$source/tools/wine-run" "$scratch/missing" cmd /c exit 0 2>&1) || status=$?
    [ "$status" -eq 2 ] || fail "wine-run on a missing prefix: exit code $status, expected 2 ($said)"
    grep -q "no Wine prefix at" <<<"$said" || fail "wine-run on a missing prefix said: $said"
    [ ! -e "$scratch/missing" ] || fail "wine-run made $scratch/missing"
    ;;
esac
echo "$command test: refused every folder it did not make and left their files"
