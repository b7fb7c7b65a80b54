#!/usr/bin/env bash
# After start-up only the main window is on screen, at its place with the outer size the system's
# frame gives it (under Wine, E2E_WINE_LOOK: Wine's frame or that of Windows 10), active, every
# entry box showing its text from its left edge and the picture white all over; the error window
# does not show. Where the system tells more: the main window is its foreground window with the
# client area the layout was drawn for, 470 x 285, which is the one on the screen, and (where the
# system has windows not shown yet) the error window exists, hidden, at its own place with a client
# area of 347 x 168; every control stands at its place and size, whole in the client area, the
# buttons are "&Do It" and "&Quit", the boxes hold the default entries and the focus is on "&Do It";
# where the system draws the frames, the client area is what the frame's styles leave of the
# window's rectangle.
source "$(dirname "$0")/lib.sh"

e2e_start_program
if e2e_can states "the main window as the foreground window"; then
  e2e_wait_until 10 "the main window is the foreground window" e2e_state_is QG58f1 foreground 1
fi
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_expect_rect QG58f1 "$E2E_MAIN_RECT"

mapped=$(e2e_mapped_windows)
[ "$mapped" = "$MAIN" ] || e2e_fail "mapped windows of the program: $(echo $mapped), not only QG58f1 ($MAIN)"
e2e_not_shows QG58ErrMsgF || e2e_fail "the error window is mapped"

# The client areas the layout was drawn for, scaled as the program scales its controls.
read -r client_width client_height <<<"$(e2e_scaled 470 285)"
error_size=$(e2e_scaled 347 168)
if e2e_can states "the main window's client area of $client_width x $client_height"; then
  client=$(e2e_window_state QG58f1 client) || e2e_fail "$(e2e_why)"
  [ "$(cut -d' ' -f3-4 <<<"$client")" = "$client_width $client_height" ] ||
    e2e_fail "the main window's client area is $client, not $client_width x $client_height pixels"
  [ "$(e2e_client_rect "$MAIN")" = "$client" ] ||
    e2e_fail "the client area on the screen lies at $(e2e_client_rect "$MAIN"), not at the system's client area $client"
fi
if e2e_can "states unshown" "the hidden error window's place and client area of 347 x 168"; then
  facts=$(e2e_window_state QG58ErrMsgF visible rect client) || e2e_fail "$(e2e_why)"
  { read -r error_visible; read -r error_rect; read -r error_client; } <<<"$facts"
  [ "$error_visible" = 0 ] || e2e_fail "the error window is visible"
  [ "$error_rect" = "$E2E_ERROR_RECT" ] || e2e_fail "the error window lies at $error_rect, not $E2E_ERROR_RECT"
  [ "$(cut -d' ' -f3-4 <<<"$error_client")" = "$error_size" ] ||
    e2e_fail "the error window's client area is $error_client, not $error_size"
fi
if e2e_can win32 "the client area against what the frame's styles leave"; then
  styleclient=$(e2e_window_state QG58f1 styleclient)
  [ "$styleclient" = "$client" ] ||
    e2e_fail "the client area lies at $client, not at $styleclient, what the window's frame leaves of its rectangle"
fi

if e2e_can controls "the controls' places whole in the client area, their texts and the focus"; then
  names=("${!E2E_CONTROL[@]}")
  places=$(e2e_control QG58f1 place "${names[@]}") || e2e_fail "$(e2e_why)"
  i=0
  while read -r x y w h; do
    ((x >= 0 && y >= 0 && x + w <= client_width && y + h <= client_height)) ||
      e2e_fail "${names[i]} at $x $y $w $h does not stand whole inside the client area of $client_width x $client_height"
    i=$((i + 1))
  done <<<"$places"
  buttons=$(e2e_control QG58f1 text buDoIt buQuit | paste -sd '|')
  [ "$buttons" = "&Do It|&Quit" ] || e2e_fail "the buttons are '$buttons', not \"&Do It\" and \"&Quit\""
  texts=$(e2e_box_texts | paste -sd ' ')
  [ "$texts" = "10 0 0 10 8 2 1" ] || e2e_fail "the boxes eYHi to eC hold '$texts', not '10 0 0 10 8 2 1'"
  e2e_wait_until 5 "the focus is on \"&Do It\"" e2e_focus_on buDoIt
fi

# The boxes show their texts on the screen from their left edges, inside the frame and margin.
for box in "${E2E_BOXES[@]}"; do
  place=$(e2e_place "$box") || e2e_fail "$(e2e_why)"
  read -r x y w h <<<"$place"
  extent=$(e2e_dark_extent "$MAIN" "$x" "$y" "$w" "$h") || e2e_fail "the main window could not be read"
  [ -n "$extent" ] || e2e_fail "$box shows no text on the screen"
  first=${extent%% *}
  ((first - x <= 6)) || e2e_fail "the text of $box shows from column $first, not from its left edge at $x"
done

touch "$E2E_TMP/none"
e2e_wait_until 5 "the picture is white all over" e2e_picture_is "$E2E_TMP/none"
