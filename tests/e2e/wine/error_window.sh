#!/usr/bin/env bash
# A faulty X low shows the error window at its place, in front and active, with the message that
# names the entry and the four lines of its disabled memo, and draws nothing. Editing other boxes,
# plotting again and moving the focus into eYHi with the keyboard leave it showing; typing into
# eYHi, a click into eYHi, its close box and Alt+F4 each hide it, give the activation back to the
# main window and leave the program running. Shown again, it stands where it was closed, and a
# second faulty entry while it lies behind the main window or is minimised changes its message but
# neither brings it to the front nor restores it.
source "$(dirname "$0")/lib.sh"

X_LOW="Problem is in the low value for the X axis"
MEMO="There's a non- number in one of the edit boxes.\\r\\n\\r\\nThis message will go away as soon as you\\r\\nchange the contents of an edit box."

# shows_message TEXT: the error window is visible with TEXT in a control of its own.
shows_message() {
  wine_list || return 1
  [ "$(wine_window_field QG58ErrMsgF visible)" = 1 ] || {
    echo "the error window is hidden" >"$E2E_WHY"
    return 1
  }
  [ -n "$(wine_controls QG58ErrMsgF "text=$1")" ] || {
    echo "no control of the error window shows '$1'" >"$E2E_WHY"
    return 1
  }
}

expect_hidden_after() {
  local what=$1
  e2e_wait_until 5 "the error window is hidden after $what" e2e_not_shows QG58ErrMsgF
  e2e_running || e2e_fail "the program ended after $what"
  e2e_wait_until 5 "the main window is the foreground window after $what" wine_is QG58f1 foreground 1
  [ "$(wine_window_field QG58ErrMsgF visible)" = 0 ] || e2e_fail "the error window is visible after $what"
}

show_error_window() {
  e2e_key alt+d
  e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
}

e2e_start_program
touch "$E2E_TMP/none"
wine_default_curve >"$E2E_TMP/default"

e2e_enter eXlo abc
show_error_window
err=$(e2e_find_window QG58ErrMsgF)
e2e_wait_until 5 "the error window is active" e2e_is_active "$err"
e2e_wait_until 5 "the error window shows the message for X low" shows_message "$X_LOW"
[ "$(wine_window_field QG58ErrMsgF foreground)" = 1 ] || e2e_fail "the error window is not the foreground window"
# None of its controls takes the focus: the window itself has it, and keys go to it.
[ "$(wine_window_field QG58ErrMsgF focus)" = 1 ] || e2e_fail "the error window is active without the focus"
[ "$(wine_window_field QG58ErrMsgF rect)" = "$WINE_ERROR_RECT" ] ||
  e2e_fail "the error window lies at $(wine_window_field QG58ErrMsgF rect), not $WINE_ERROR_RECT"
memo=$(wine_controls QG58ErrMsgF "place=52 16 245 73")
[ -n "$memo" ] || e2e_fail "the error window has no memo at 52 16 245 73"
memo_text=$(wine_field "$memo" text)
[ "${memo_text%\\r\\n}" = "$MEMO" ] || e2e_fail "the memo holds '$memo_text', not '$MEMO'"
[ "$(wine_field "$memo" enabled)" = 0 ] || e2e_fail "the memo is enabled"
label=$(wine_controls QG58ErrMsgF "text=$X_LOW")
read -r label_left label_top _ <<<"$(wine_field "$label" place)"
[ "$label_left $label_top" = "40 112" ] ||
  e2e_fail "the message stands at $(wine_field "$label" place), not at 40 112"

# Tab order from eXlo back to eYHi: eYLo, then eYHi. Reaching it by the keyboard is no click;
# typing into it is a change.
e2e_activate "$MAIN"
e2e_picture_is "$E2E_TMP/none" || e2e_fail "a faulty entry drew: $(e2e_why)"
e2e_key shift+Tab shift+Tab
e2e_wait_until 5 "eYHi has the focus" wine_focus_on eYHi
e2e_shows QG58ErrMsgF || e2e_fail "moving the focus into eYHi with the keyboard hid the error window"
e2e_key End 0
expect_hidden_after "typing into eYHi"
e2e_key BackSpace

show_error_window
e2e_click "$MAIN" ${E2E_BOX[eYHi]}
expect_hidden_after "a click into eYHi"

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
xdotool windowmove "$(e2e_find_window QG58ErrMsgF)" 300 400
e2e_wait_until 5 "the error window has moved" \
  eval 'wine_list && [ "$(wine_window_field QG58ErrMsgF rect)" != "$WINE_ERROR_RECT" ]'
moved=$(wine_window_field QG58ErrMsgF rect)
wmctrl -i -c "$(e2e_find_window QG58ErrMsgF)"
expect_hidden_after "its close box, the second time"
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped again" e2e_shows QG58ErrMsgF
e2e_wait_until 5 "the error window stands where it was closed" wine_is QG58ErrMsgF rect "$moved"

# Behind the main window, a second faulty entry changes only its message.
e2e_activate "$MAIN"
e2e_wait_until 5 "the main window is the foreground window" wine_is QG58f1 foreground 1
e2e_enter eXlo 0
e2e_enter eC xyz
e2e_key alt+d
e2e_wait_until 5 "the error window shows the message for C" \
  shows_message "Problem is in the value for the third constant"
sleep 0.5
wine_list
[ "$(wine_window_field QG58f1 foreground)" = 1 ] ||
  e2e_fail "a second faulty entry brought the error window to the front"
[ "$(wine_window_field QG58ErrMsgF rect)" = "$moved" ] || e2e_fail "a second faulty entry moved the error window"

e2e_activate "$(e2e_find_window QG58ErrMsgF)"
e2e_key alt+F4
expect_hidden_after "Alt+F4 on it"

# Minimised, it stays so when a further faulty entry changes its message.
show_error_window
xdotool windowminimize "$(e2e_find_window QG58ErrMsgF)"
e2e_wait_until 5 "the error window is minimised" wine_is QG58ErrMsgF minimised 1
e2e_activate "$MAIN"
e2e_enter eC 1
e2e_enter eB xyz
e2e_key alt+d
e2e_wait_until 5 "the error window shows the message for B" \
  shows_message "Problem is in the value for the second constant"
[ "$(wine_window_field QG58ErrMsgF minimised)" = 1 ] ||
  e2e_fail "a faulty entry restored the minimised error window"
[ "$(wine_window_field QG58f1 foreground)" = 1 ] ||
  e2e_fail "a faulty entry took the activation from the main window to the minimised error window"
