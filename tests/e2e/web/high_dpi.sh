#!/usr/bin/env bash
# high_dpi.sh SCALE: at the device scale factor SCALE the picture fills its control of 300 x 200
# CSS pixels, taken to device pixels, and "&Do It" (Alt+D) shows the default curve in it by whole
# pixels: every device pixel of the control has the colour of the picture's pixel under its
# centre, so that no background shows inside it, no pixel is blurred and every pixel of the
# curve is a block (2 x 2 at twice the resolution; 1 or 2 wide at 1.75).
E2E_ADAPTER=web
E2E_WEB_SCALE=$1
source "$(dirname "$0")/../lib.sh"

e2e_start_program
# The picture's place scales with the text, its size is its own.
read -r left top width height <<<"${E2E_CONTROL[Image1]}"
read -r left top width height <<<"$(web_scaled "$(e2e_scaled "$left" "$top") $width $height")"
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
place=$(e2e_control QG58f1 place Image1) || e2e_fail "$(e2e_why)"
[ "$place" = "$left $top $width $height" ] ||
  e2e_fail "the picture stands at $place device pixels, not at $left $top $width $height"

e2e_key alt+d
e2e_wait_until 5 "the default curve fills the picture control by whole pixels" \
  e2e_shows_the_default_curve_by_whole_pixels "$left" "$top" "$width" "$height"
