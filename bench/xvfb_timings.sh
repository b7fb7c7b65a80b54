#!/usr/bin/env bash
# xvfb_timings.sh QG58 MINIMAL_WINDOW RUNS: on the X display in DISPLAY (tools/with-xvfb makes
# one), the start-up time and peak memory of qg58 against the minimal Qt Widgets program, and the
# time from a click on "&Do It" to the first blue pixel of the picture against one bare screenshot
# round trip. Medians of RUNS runs; prints one "row|..." line per measurement.
set -euo pipefail
QG58X_WHO=xvfb_timings
QG58X_POLL=0.005
# shellcheck source=tools/x-display.sh
source "$(dirname "$0")/../tools/x-display.sh"
qg58=$1
minimal=$2
runs=$3

# shellcheck source=bench/timings.sh
source "$(dirname "$0")/timings.sh"

# Peak resident memory of the process so far, in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# The picture holds a pure blue pixel: white and blue are its only colours, so no blue byte
# triple can straddle two pixels.
picture_has_blue() {
  import -window "$1" -crop 300x200+136+12 +repage -depth 8 rgb:- 2>/dev/null |
    LC_ALL=C grep -qaP '\x00\x00\xff'
}

for ((run = 0; run < runs; run++)); do
  start "$minimal" MinimalWindow 200 100
  echo "$millis" >>"$work/minimal.ms"
  peak_kb "$pid" >>"$work/minimal.kb"
  stop

  start "$qg58" QG58f1 286 112 "255 255 255"
  echo "$millis" >>"$work/qg58.ms"
  peak_kb "$pid" >>"$work/qg58.kb"

  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  t0=$(now_ns)
  picture_has_blue "$window" || true
  echo $((($(now_ns) - t0) / 1000)) >>"$work/screenshot.us"
  xdotool mousemove --window "$window" 301 268
  # xdotool itself lingers about 100 ms after the click, so the polling runs beside it.
  t0=$(now_ns)
  xdotool click 1 &
  clicker=$!
  QG58X_POLL=0 qg58x_wait 30 "the click on \"&Do It\" draws" picture_has_blue "$window" ||
    fail "the click on \"&Do It\" drew nothing"
  echo $((($(now_ns) - t0) / 1000)) >>"$work/click.us"
  wait "$clicker"
  stop
done

row() {
  local what=$1 ours baseline
  ours=$(median <"$work/$2")
  baseline=$(median <"$work/$3")
  awk -v w="$what" -v o="$ours" -v b="$baseline" -v u="$4" -v s="$5" \
    'BEGIN { printf "row|%s|%.1f %s|%.1f %s|%.2f\n", w, o / s, u, b / s, u, o / b }'
}
row "start-up of qg58 until its picture is painted vs the minimal Qt program" qg58.ms minimal.ms ms 1
row "peak resident memory at that point, qg58 vs the minimal Qt program" qg58.kb minimal.kb MB 1024
row "click on \"&Do It\" until the first blue pixel shows vs one screenshot round trip" \
  click.us screenshot.us ms 1000
