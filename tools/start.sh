#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With a display it runs there; with
# none it runs on a virtual display, "&Do It" is pressed once, a screenshot of the main window is
# saved as a PNG, the program is closed and the PNG's path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/deps.sh
source tools/deps.sh
qg58_install_missing "${qg58_build_packages[@]}"
if [ -z "${DISPLAY:-}" ]; then
  qg58_install_missing xvfb xauth openbox xdotool imagemagick
fi

cmake --preset default
cmake --build --preset default --target qg58
program=$PWD/build/default/app/qg58

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

shot=$PWD/build/default/qg58-screenshot.png
export QG58_PROGRAM=$program QG58_SHOT=$shot
tools/with-xvfb bash -c '
  set -euo pipefail
  QT_QPA_PLATFORM=xcb "$QG58_PROGRAM" </dev/null >/dev/null 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=
  for ((i = 0; i < 200; i++)); do
    window=$(xdotool search --all --onlyvisible --pid $pid --name "^QG58f1\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "start.sh: the main window did not appear" >&2; exit 1; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+d
  # The curve shows once the command has run; its top, the pixel (60,20) of the picture, turns blue.
  for ((i = 0; i < 100; i++)); do
    pixel=$(import -window "$window" -crop 1x1+196+32 -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s " ")
    [ "$pixel" = " 0 0 255" ] && break
    sleep 0.05
  done
  [ "$pixel" = " 0 0 255" ] || echo "start.sh: the curve did not show; saving the picture as it is" >&2
  # The main window as it stands on the screen, frame and title bar included.
  read -r x y w h < <(xwininfo -id "$window" |
    awk "/Absolute upper-left X:/ { x = \$NF } /Absolute upper-left Y:/ { y = \$NF }
         /^  Width:/ { w = \$NF } /^  Height:/ { h = \$NF } END { print x, y, w, h }")
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n "s/.*= *//p" | tr -d ,)
  import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$QG58_SHOT"
  xdotool key alt+q
  for ((i = 0; i < 100; i++)); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
'
echo "$shot"
