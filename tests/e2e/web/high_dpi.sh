#!/usr/bin/env bash
# high_dpi.sh SCALE: at the device scale factor SCALE the picture fills its control of 300 x 200
# CSS pixels, taken to device pixels, and "&Do It" (Alt+D) shows the default curve in it by whole
# pixels: every device pixel of the control has the colour of the picture's pixel under its
# centre, so that no background shows inside it, no pixel is blurred and every pixel of the
# curve is a block (2 x 2 at twice the resolution; 1 or 2 wide at 1.75).
E2E_ADAPTER=web
E2E_WEB_SCALE=$1
source "$(dirname "$0")/../lib.sh"

read -r left top width height <<<"$(web_scaled "${E2E_CONTROL[Image1]}")"
e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
place=$(e2e_control QG58f1 place Image1) || e2e_fail "$(e2e_why)"
[ "$place" = "$left $top $width $height" ] ||
  e2e_fail "the picture stands at $place device pixels, not at $left $top $width $height"

# The default curve as the picture's 200 rows of 300 pixels, '#' blue and '.' white.
e2e_default_curve | awk '{ blue[$2, $1] = 1 }
  END { for (r = 0; r < 200; r++) { row = ""; for (c = 0; c < 300; c++) row = row ((r, c) in blue ? "#" : "."); print row } }' \
  >"$E2E_TMP/expected"

# Every device pixel of the control against the picture's pixel under its centre.
fills_the_control_by_whole_pixels() {
  local shot
  shot=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$shot" "$left" "$top" "$width" "$height" |
    awk -v width="$width" -v height="$height" -v expected="$E2E_TMP/expected" '
      BEGIN { r = 0; while ((getline line < expected) > 0) picture[r++] = line }
      { c = int((2 * $1 + 1) * 300 / (2 * width)); r = int((2 * $2 + 1) * 200 / (2 * height))
        want = substr(picture[r], c + 1, 1) == "#" ? "0 0 255" : "255 255 255"
        if ($3 " " $4 " " $5 != want) { wrong++; if (!first) first = $1 "," $2 " is " $3 " " $4 " " $5 " not " want } }
      END { if (wrong) { print wrong " device pixels differ, the first at " first; exit 1 } }' \
      >"$E2E_WHY"
}

e2e_key alt+d
e2e_wait_until 5 "the default curve fills the picture control by whole pixels" \
  fills_the_control_by_whole_pixels
