#!/usr/bin/env bash
# A faulty X low shows the error window with its message and explanation at its place, in front
# and active, and draws nothing; other entry boxes leave it showing; a click into eYHi, its close
# box and Alt+F4 hide it, and the program goes on; shown again, it stands where it was closed.
source "$(dirname "$0")/lib.sh"

MESSAGE="Problem is in the low value for the X axis"
MEMO=("There's a non- number in one of the edit boxes." ""
  "This message will go away as soon as you" "change the contents of an edit box.")

# The message label starts at 40,112. The client area is, pixel for pixel, the window layer's
# error window with the message and the memo lines above on this display; another axis in the
# message, or a memo line without its space, change it only where that text stands.
expect_message_shown() {
  local w extent first
  w=$(e2e_find_window QG58ErrMsgF)
  e2e_wait_until 5 "the error window's label shows text" eval \
    "extent=\$(e2e_dark_extent $w 30 108 320 22) && [ -n \"\$extent\" ]"
  read -r first _ <<<"$extent"
  ((first >= 40 && first <= 44)) || e2e_fail "the message starts at column $first, not at 40"
  e2e_keep_settled "$w" error
  e2e_reference_same error QG58ErrMsgF error-window "$MESSAGE" "${MEMO[@]}"
  e2e_reference_differs error "40 108 354 130" \
    QG58ErrMsgF error-window "${MESSAGE/X axis/Y axis}" "${MEMO[@]}"
  e2e_reference_differs error "52 16 296 88" \
    QG58ErrMsgF error-window "$MESSAGE" "${MEMO[0]/non- number/non-number}" "${MEMO[@]:1}"
}

expect_hidden_after() {
  local what=$1
  e2e_wait_until 5 "the error window is hidden after $what" e2e_not_shows QG58ErrMsgF
  e2e_running || e2e_fail "the program ended after $what"
  e2e_shows QG58f1 || e2e_fail "the main window disappeared after $what"
}

show_error_window() {
  e2e_key alt+d
  e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
}

e2e_start_program
touch "$E2E_TMP/none"
e2e_default_curve >"$E2E_TMP/default"

e2e_enter eXlo abc
show_error_window
e2e_expect_outer_geometry QG58ErrMsgF "405 165 355 195"
err=$(e2e_find_window QG58ErrMsgF)
e2e_wait_until 5 "the error window is active" e2e_is_active "$err"
expect_message_shown

# Tab order from eXlo back to eYHi: eYLo, then eYHi. Reaching it by the keyboard is no click;
# typing into it is a change.
e2e_activate "$MAIN"
e2e_key shift+Tab shift+Tab
e2e_wait_until 5 "eYHi has the focus" e2e_has_focus_frame eYHi
e2e_shows QG58ErrMsgF || e2e_fail "moving the focus into eYHi with the keyboard hid the error window"
e2e_key End 0
expect_hidden_after "typing into eYHi"
e2e_key BackSpace

show_error_window
e2e_click "$MAIN" ${E2E_BOX[eYHi]}
expect_hidden_after "a click into eYHi"
e2e_picture_is "$E2E_TMP/none" || e2e_fail "a faulty entry drew: $(e2e_why)"

show_error_window
e2e_enter eXHi 10
e2e_enter eXlo 0
e2e_key alt+d
e2e_wait_until 5 "the corrected entry draws the default curve" e2e_picture_is "$E2E_TMP/default"
e2e_shows QG58ErrMsgF || e2e_fail "editing eXlo and eXHi and plotting hid the error window"

wmctrl -i -c "$(e2e_find_window QG58ErrMsgF)"
expect_hidden_after "its close box"

# Shown again, it stands where it was closed.
e2e_enter eXlo abc
show_error_window
e2e_expect_outer_geometry QG58ErrMsgF "405 165 355 195"
xdotool windowmove "$(e2e_find_window QG58ErrMsgF)" 300 400
e2e_wait_until 5 "the error window has moved" \
  eval '[ "$(e2e_outer_geometry "$(e2e_find_window QG58ErrMsgF)")" != "405 165 355 195" ]'
moved=$(e2e_outer_geometry "$(e2e_find_window QG58ErrMsgF)")
wmctrl -i -c "$(e2e_find_window QG58ErrMsgF)"
expect_hidden_after "its close box, the second time"
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped again" e2e_shows QG58ErrMsgF
e2e_expect_outer_geometry QG58ErrMsgF "$moved"
e2e_activate "$(e2e_find_window QG58ErrMsgF)"
e2e_key alt+F4
expect_hidden_after "Alt+F4 on it"
