#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With a display it runs there; with
# none it runs on a virtual display, "&Do It" is pressed once, a screenshot of the main window is
# saved as a PNG, the program is closed and the PNG's path printed (the only line on standard
# output). Every step that fails says so and ends the command with exit code 1.
set -euo pipefail
cd "$(dirname "$0")/.."
QG58X_WHO=start.sh
# shellcheck source=tools/deps.sh
source tools/deps.sh
# shellcheck source=tools/x-display.sh
source tools/x-display.sh

fail() {
  qg58x_say "$*"
  exit 1
}

qg58_install_missing "${qg58_program_packages[@]}" ||
  fail "the packages the build needs could not be installed"
if [ -z "${DISPLAY:-}" ]; then
  qg58_install_missing "${qg58_display_packages[@]}" ||
    fail "the packages of the virtual display could not be installed"
fi

# The program alone: its build needs neither the test nor the benchmark libraries.
cmake --preset program >&2 || fail "cmake could not configure the build (preset program)"
cmake --build --preset program --target qg58 >&2 || fail "the program did not build"
program=$PWD/build/program/app/qg58

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qg58-start.XXXXXX")
pid=
finish() {
  qg58x_stop "$pid"
  qg58x_stop_display
  rm -rf "$work"
}
trap finish EXIT

qg58x_start_display "$work" || fail "the virtual display did not come up"
QT_QPA_PLATFORM=xcb "$program" </dev/null >"$work/program.log" 2>&1 &
pid=$!
window=$(qg58x_wait_window 30 "$pid" QG58f1) || {
  qg58x_show_logs "$work"
  fail "the main window did not appear"
}
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+d || fail "xdotool could not press Alt+D"
# The curve shows once the command has run; its top, the pixel (60,20) of the picture, turns blue.
curve_shows() { [ "$(qg58x_pixel "$window" 196 32)" = "0 0 255" ]; }
curve=yes
qg58x_wait 10 "the curve shows in the picture" curve_shows || curve=

shot=$PWD/build/program/qg58-screenshot.png
qg58x_wait 5 "the screenshot is saved" qg58x_screenshot "$window" "$shot" ||
  fail "the screenshot of the main window could not be taken"
xdotool key alt+q || fail "xdotool could not press Alt+Q"
qg58x_wait 10 "the program has ended" eval '! kill -0 $pid 2>/dev/null' ||
  fail "the program did not end on Alt+Q"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
[ -n "$curve" ] || fail "the default curve did not show; the picture as it stands is in $shot"
echo "$shot"
