#!/usr/bin/env bash
# After start-up only the main window is on screen: at its place, with the client area the layout
# was drawn for and the outer size the system's frame adds to it (E2E_WINE_LOOK: the frame of
# Wine or of Windows 10), its client area the X window openbox frames, every control whole in it, active, the focus on "&Do It", every
# control at its place and size, the default entries in the boxes and the picture white all over.
# The error window exists, hidden, at its own place.
source "$(dirname "$0")/lib.sh"

e2e_start_program
e2e_wait_until 10 "the main window is the foreground window" wine_is QG58f1 foreground 1
e2e_wait_until 5 "the main window is active on the display" e2e_is_active "$MAIN"

wine_list
rect=$(wine_window_field QG58f1 rect)
[ "$rect" = "$WINE_MAIN_RECT" ] ||
  e2e_fail "the main window lies at x y width height $rect, not $WINE_MAIN_RECT"
client=$(wine_window_field QG58f1 client)
[ "$(cut -d' ' -f3-4 <<<"$client")" = "470 285" ] ||
  e2e_fail "the main window's client area is $client, not 470 x 285 pixels"
[ "$(e2e_client_geometry "$MAIN")" = "$client" ] ||
  e2e_fail "the X window of QG58f1 lies at $(e2e_client_geometry "$MAIN"), not at the client area $client"
[ "$(wine_window_field QG58f1 styleclient)" = "$client" ] ||
  e2e_fail "the client area lies at $client, not at $(wine_window_field QG58f1 styleclient), what the window's frame leaves of its rectangle"

# Every control stands whole inside the client area.
for name in "${!WINE_CONTROL[@]}"; do
  wine_main_control "$name" >/dev/null || e2e_fail "$(e2e_why)"
  read -r x y w h <<<"${WINE_CONTROL[$name]}"
  ((x >= 0 && y >= 0 && x + w <= 470 && y + h <= 285)) ||
    e2e_fail "$name at $x $y $w $h does not stand whole inside the client area of 470 x 285"
done
[ "$(wine_field "$(wine_main_control buDoIt)" text)" = "&Do It" ] || e2e_fail "the first button is not \"&Do It\""
[ "$(wine_field "$(wine_main_control buQuit)" text)" = "&Quit" ] || e2e_fail "the second button is not \"&Quit\""
texts=$(wine_box_texts | paste -sd ' ')
[ "$texts" = "10 0 0 10 8 2 1" ] || e2e_fail "the boxes eYHi to eC hold '$texts', not '10 0 0 10 8 2 1'"
# The boxes show their texts on the screen from their left edges, inside the frame and margin.
for box in "${WINE_BOXES[@]}"; do
  read -r x y w h <<<"${WINE_CONTROL[$box]}"
  extent=$(e2e_dark_extent "$MAIN" "$x" "$y" "$w" "$h") || e2e_fail "the main window could not be read"
  [ -n "$extent" ] || e2e_fail "$box shows no text on the screen"
  first=${extent%% *}
  ((first - x <= 6)) || e2e_fail "the text of $box shows from column $first, not from its left edge at $x"
done

[ "$(wine_window_field QG58ErrMsgF visible)" = 0 ] || e2e_fail "the error window is visible"
[ "$(wine_window_field QG58ErrMsgF rect)" = "$WINE_ERROR_RECT" ] ||
  e2e_fail "the error window lies at $(wine_window_field QG58ErrMsgF rect), not $WINE_ERROR_RECT"
[ "$(wine_window_field QG58ErrMsgF client | cut -d' ' -f3-4)" = "347 168" ] ||
  e2e_fail "the error window's client area is $(wine_window_field QG58ErrMsgF client), not 347 x 168"
mapped=$(e2e_mapped_windows)
[ "$mapped" = "$MAIN" ] || e2e_fail "mapped windows of the program: $(echo $mapped), not only QG58f1 ($MAIN)"

e2e_wait_until 5 "the focus is on \"&Do It\"" wine_focus_on buDoIt

touch "$E2E_TMP/none"
e2e_wait_until 5 "the picture is white all over" e2e_picture_is "$E2E_TMP/none"
