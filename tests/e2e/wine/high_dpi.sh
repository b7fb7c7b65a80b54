#!/usr/bin/env bash
# high_dpi.sh DPI [places]: at DPI pixels per inch (the prefix's setting, for this test alone) the picture
# fills its control of 300 x 200 pixels taken to that resolution, and "&Do It" (Alt+D) shows the
# default curve in it by whole pixels: every device pixel of the control has the colour of the
# picture's pixel under its centre, so that no background shows inside it, no pixel is blurred
# and every pixel of the curve is a block (2 x 2 at 192 DPI; 1 or 2 wide at 144). With "places",
# where the face's text height stays 13 layout pixels, every control stands at its place taken to
# the resolution, the boxes at the picture's edges. (Wine's "MS Sans Serif" has sizes for 96, 120
# and 144 DPI only: at 168 and 192 its text is lower and the layout shrinks by the text height.)
E2E_ADAPTER=wine
source "$(dirname "$0")/../lib.sh"
dpi=$1
places=${2:-}

# The layout's pixels taken to the resolution, rounded as the system's MulDiv rounds.
device() { echo $(((2 * $1 * dpi + 96) / 192)); }

wine_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
e2e_start_program
# Grown with the resolution, the main window reaches beyond the display's edges: to the corner.
e2e_move "$MAIN" 0 0
e2e_wait_until 5 "the main window has moved to the corner" \
  eval '[ "$(e2e_client_rect "$MAIN" | cut -d" " -f1)" -lt 20 ]'
e2e_activate "$MAIN"
x11_list
width=$(device 300)
height=$(device 200)
picture=$(x11_controls QG58f1 class=QG58Picture)
[ -n "$picture" ] && [ "$(wc -l <<<"$picture")" -eq 1 ] ||
  e2e_fail "the main window has no single picture control"
read -r left top shown_width shown_height <<<"$(x11_field "$picture" place)"
[ "$shown_width $shown_height" = "$width $height" ] ||
  e2e_fail "the picture control is $shown_width x $shown_height device pixels, not $width x $height"

if [ "$places" = places ]; then
  for name in "${!E2E_CONTROL[@]}"; do
    read -r x y w h <<<"${E2E_CONTROL[$name]}"
    place="$(device "$x") $(device "$y") $(device "$w") $(device "$h")"
    [ -n "$(x11_controls QG58f1 "place=$place")" ] ||
      e2e_fail "$name does not stand at $place, its place $x $y $w $h at $dpi DPI"
  done
fi

e2e_key alt+d
e2e_wait_until 5 "the default curve fills the picture control by whole pixels" \
  e2e_shows_the_default_curve_by_whole_pixels "$left" "$top" "$width" "$height"
