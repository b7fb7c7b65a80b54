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

# shellcheck source=bench/timings.sh
source "$(dirname "$0")/timings.sh"
BENCH_LAUNCH=("$tools/wine-run" "$prefix")

# A first start of each, not counted, reads both into the file cache.
start "$minimal" MinimalWindow 200 100
stop
start "$qg58" QG58f1 286 112 "255 255 255"
stop
for ((run = 0; run < runs; run++)); do
  start "$minimal" MinimalWindow 200 100
  stop
  echo "$millis" >>"$work/minimal.ms"
  start "$qg58" QG58f1 286 112 "255 255 255"
  stop
  echo "$millis" >>"$work/qg58.ms"
done

ours=$(median <"$work/qg58.ms")
baseline=$(median <"$work/minimal.ms")
awk -v o="$ours" -v b="$baseline" 'BEGIN {
  printf "row|start-up of qg58.exe under Wine until its picture is painted vs the minimal Win32 program|%.1f ms|%.1f ms|%.2f\n", o, b, o / b }'
