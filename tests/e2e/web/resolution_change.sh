#!/usr/bin/env bash
# resolution_change.sh FOLDER RATIO...: the page's folder FOLDER served, the default curve drawn
# at one device pixel to a CSS pixel, then the device-pixel ratio changed to each RATIO in turn
# (a zoom, a move to another screen), and at 0.5 "&Do It" again: at each ratio the picture has
# its 300 x 200 CSS pixels of device pixels, each blue or white as the picture's pixel under its
# centre; on the page at the end all 80 pixels of the curve show, also those the picture had no
# device pixels for at 0.5.
E2E_ADAPTER=web
QG58=$1
shift
source "$(dirname "$0")/../lib.sh"

shows_the_curve() { web_picture_is_the_default_curve "$E2E_WEB_SCALE"; }

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows" shows_the_curve
for ratio in "$@"; do
  web_metrics 1024 768 "$ratio" || e2e_fail "$(e2e_why)"
  E2E_WEB_SCALE=$ratio
  e2e_wait_until 5 "at $ratio device pixels to a CSS pixel the curve shows by whole pixels" \
    shows_the_curve
  if [ "$ratio" = 0.5 ]; then
    e2e_key alt+d
    e2e_wait_until 5 "at 0.5 the curve drawn again shows by whole pixels" shows_the_curve
  fi
done
e2e_picture_is <(e2e_default_curve) ||
  e2e_fail "back at ${*: -1} device pixels to a CSS pixel: $(e2e_why)"
