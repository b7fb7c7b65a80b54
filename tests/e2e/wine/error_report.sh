#!/usr/bin/env bash
# Equal X bounds make the range set-up divide by zero: the default error report comes up in front,
# the system's message box captioned "Qg58" with "Floating point division by zero." beside the
# stop icon and one OK button, owned by the main window; while it is up the main window and the
# error window are disabled and take no clicks. Return dismisses it: both are enabled again, the
# main window is active with the focus on the box that had it, what is typed goes there, nothing
# has been drawn and the program goes on drawing.
source "$(dirname "$0")/lib.sh"

MESSAGE="Floating point division by zero."

e2e_start_program
touch "$E2E_TMP/none"
wine_default_curve >"$E2E_TMP/default"

# The error window from an earlier faulty entry, to be disabled with the main window.
e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
report=$(e2e_find_window Qg58)
e2e_wait_until 5 "the error report is active" e2e_is_active "$report"

wine_list
[ "$(wine_window_field Qg58 foreground)" = 1 ] || e2e_fail "the error report is not the foreground window"
[ "$(wine_window_field Qg58 class)" = "#32770" ] ||
  e2e_fail "the error report is a $(wine_window_field Qg58 class), not the system's message box"
[ "$(wine_window_field Qg58 owner)" = "$(wine_window_field QG58f1 hwnd)" ] ||
  e2e_fail "the error report's owner is $(wine_window_field Qg58 owner), not the main window"
[ -n "$(wine_controls Qg58 "text=$MESSAGE")" ] || e2e_fail "the error report does not say '$MESSAGE'"
buttons=$(wine_controls Qg58 class=Button visible=1)
[ "$(wc -l <<<"$buttons")" -eq 1 ] && [ "$(wine_field "$buttons" text)" = OK ] ||
  e2e_fail "the error report's buttons are not the one OK: $(wine_field "$buttons" text)"
for window in QG58f1 QG58ErrMsgF; do
  [ "$(wine_window_field $window enabled)" = 0 ] || e2e_fail "$window is enabled while the report is up"
  [ "$(wine_window_field $window visible)" = 1 ] || e2e_fail "$window is hidden while the report is up"
done

# Its client area is, pixel for pixel, the system's own message box with the stop icon, the same
# caption and the message; the warning icon or the message without its full stop look otherwise.
e2e_keep_settled "$report" report
e2e_reference_same report Qg58 message-box Qg58 "$MESSAGE" stop
e2e_reference_differs report any Qg58 message-box Qg58 "$MESSAGE" warning
e2e_reference_differs report any Qg58 message-box Qg58 "${MESSAGE%.}" stop
e2e_activate "$report"

# The disabled main window takes no click: a click into eYHi would hide the error window.
e2e_click "$MAIN" ${E2E_BOX[eYHi]}
e2e_wait_until 5 "the error report is active after a click on the main window" e2e_is_active "$report"
e2e_key Return
e2e_wait_until 5 "Return has dismissed the error report" e2e_not_shows Qg58
e2e_shows QG58ErrMsgF || e2e_fail "a click into eYHi while the error report was up hid the error window"
e2e_wait_until 5 "the main window is the foreground window again" wine_is QG58f1 foreground 1
for window in QG58f1 QG58ErrMsgF; do
  [ "$(wine_window_field $window enabled)" = 1 ] || e2e_fail "$window is disabled after the report"
done
e2e_wait_until 5 "eXHi has the focus again" wine_focus_on eXHi
e2e_picture_is "$E2E_TMP/none" || e2e_fail "the failed command drew: $(e2e_why)"

e2e_key End 7
e2e_wait_until 5 "the digit typed after the report stands in eXHi" \
  eval 'wine_list && [ "$(wine_field "$(wine_main_control eXHi)" text)" = 57 ]'
[ "$(wine_box_texts | paste -sd ' ')" = "10 0 5 57 8 2 1" ] ||
  e2e_fail "the boxes hold $(wine_box_texts | paste -sd ' ') after typing into eXHi"

e2e_enter eXlo 0
e2e_enter eXHi 10
e2e_key alt+d
e2e_wait_until 5 "the default curve shows after the report" e2e_picture_is "$E2E_TMP/default"
