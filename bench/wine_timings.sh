#!/usr/bin/env bash
# wine_timings.sh PREFIX QG58_EXE MINIMAL_EXE RUNS: on the X display in DISPLAY (tools/with-xvfb
# makes one), with the Wine server of PREFIX kept up (tools/wine-prefix), the start-up time of
# qg58.exe until its picture is painted against the minimal Win32 program until its window is
# painted, the two taking turns. Medians of RUNS runs; prints one "row|..." line.
set -euo pipefail
QG58X_WHO=wine_timings
QG58X_POLL=0.005
tools=$(cd "$(dirname "$0")/../tools" && pwd)
# shellcheck source=tools/x-display.sh
source "$tools/x-display.sh"
prefix=$1
qg58=$2
minimal=$3
runs=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/qg58-wine-bench.XXXXXX")
pid=
finish() {
  qg58x_stop "$pid"
  rm -rf "$work"
}
trap finish EXIT

# shellcheck source=bench/timings.sh
source "$(dirname "$0")/timings.sh"

# start PROGRAM TITLE X Y [COLOUR]: starts the program under Wine and waits until its window is
# mapped and painted at X,Y; sets pid and millis.
start() {
  local t0 window
  t0=$(now_ns)
  "$tools/wine-run" "$prefix" "$1" </dev/null >/dev/null 2>&1 &
  pid=$!
  window=$(qg58x_wait_window 30 "$pid" "$2") || fail "$1 showed no window $2"
  qg58x_wait 30 "$2 is painted" painted "$window" "$3" "$4" "${5:-}" || fail "$2 was not painted"
  millis=$((($(now_ns) - t0) / 1000000))
  qg58x_stop "$pid"
  pid=
}

# A first start of each, not counted, reads both into the file cache.
start "$minimal" MinimalWindow 200 100
start "$qg58" QG58f1 286 112 "255 255 255"
for ((run = 0; run < runs; run++)); do
  start "$minimal" MinimalWindow 200 100
  echo "$millis" >>"$work/minimal.ms"
  start "$qg58" QG58f1 286 112 "255 255 255"
  echo "$millis" >>"$work/qg58.ms"
done

ours=$(median <"$work/qg58.ms")
baseline=$(median <"$work/minimal.ms")
awk -v o="$ours" -v b="$baseline" 'BEGIN {
  printf "row|start-up of qg58.exe under Wine until its picture is painted vs the minimal Win32 program|%.1f ms|%.1f ms|%.2f\n", o, b, o / b }'
