#!/usr/bin/env bash
# When the error report closes, the keyboard focus is back on the box that had it: what the user
# types after pressing Return on OK goes into that box, and nowhere else.
source "$(dirname "$0")/lib.sh"

# The text inside eC's frame: 3 pixels in from each of its edges.
ec_text_reaches() {
  local extent
  extent=$(e2e_dark_extent "$MAIN" $((ec_x + 3)) $((ec_y + 3)) $((ec_w - 6)) $((ec_h - 6))) ||
    return 1
  [ -n "$extent" ] && [ "${extent#* }" -ge "$1" ]
}

e2e_start_program
place=$(e2e_place eC) || e2e_fail "$(e2e_why)"
read -r ec_x ec_y ec_w ec_h <<<"$place"
ec_box="$ec_x $ec_y $((ec_x + ec_w - 1)) $((ec_y + ec_h - 1))"
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_enter eC 1
e2e_wait_until 5 "eC shows the keyboard focus" e2e_focus_on eC
read -r _ one_ends < <(e2e_dark_extent "$MAIN" $((ec_x + 3)) $((ec_y + 3)) $((ec_w - 6)) \
  $((ec_h - 6)))

e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
report=$(e2e_find_window Qg58)
e2e_wait_until 5 "the error report is active" e2e_is_active "$report"
e2e_key Return
e2e_wait_until 5 "Return has dismissed the error report" e2e_not_shows Qg58
e2e_wait_until 5 "the main window is active again" e2e_is_active "$MAIN"
e2e_wait_until 5 "eC shows the keyboard focus again" e2e_focus_on eC
# The window as the typing finds it, once it has been painted anew where the report lay, the caret
# blinking in eC: what the typing changes is the difference from here. WebKit draws the buttons'
# captions a shade lighter or darker after such a paint now and then.
e2e_keep_settled "$MAIN" before "$ec_box"

e2e_key 2 3 4
e2e_wait_until 5 "the digits typed after the report stand in eC after its 1" \
  ec_text_reaches $((one_ends + 15))
e2e_keep "$MAIN" after || e2e_fail "the main window could not be read"
# WebKitGTK paints a text anew a level or two lighter or darker at the edges of its glyphs now and
# then, also after the picture before was kept.
difference=$(e2e_difference before after 2)
e2e_differs_within "$difference" "$ec_box" ||
  e2e_fail "the typing changed the main window outside eC: $difference"
