#!/usr/bin/env bash
# Equal X bounds make the range set-up divide by zero: the default error report "Qg58" comes up
# in front with "Floating point division by zero.", nothing is drawn and the error window does
# not show; Return dismisses it, the main window is active again with the focus on the box that
# had it, and the program goes on drawing. While the report is up, the windows behind it take no
# clicks: a click into eYHi leaves the error window of an earlier faulty entry showing, and the
# report active. Where the system tells more: the report is its foreground window, owned by the
# main window, with one OK button (the system's own message box where it draws one), the main
# window and the error window disabled while it is up and enabled afterwards, and what is typed
# after it stands in the box. Where the system draws a reference report, the report is that one,
# pixel for pixel.
source "$(dirname "$0")/lib.sh"

MESSAGE="Floating point division by zero."

# show_report WHEN: "&Do It" with equal X bounds, until the report is up and active; sets report.
show_report() {
  e2e_enter eXlo 5
  e2e_enter eXHi 5
  e2e_key alt+d
  e2e_wait_until 5 "the error report Qg58 is mapped$1" e2e_shows Qg58
  report=$(e2e_find_window Qg58)
  e2e_wait_until 5 "the error report is active$1" e2e_is_active "$report"
}

e2e_start_program
touch "$E2E_TMP/none"
e2e_default_curve >"$E2E_TMP/default"

show_report ""
e2e_not_shows QG58ErrMsgF || e2e_fail "the error window showed for an arithmetic failure"
if e2e_can states "the report as the foreground window, owned by the main window"; then
  facts=$(e2e_window_state Qg58 foreground owner) || e2e_fail "$(e2e_why)"
  { read -r foreground; read -r owner; } <<<"$facts"
  [ "$foreground" = 1 ] || e2e_fail "the error report is not the foreground window"
  [ "$owner" = QG58f1 ] || e2e_fail "the error report's owner is '$owner', not the main window"
fi
if e2e_can win32 "the report as the system's message box"; then
  class=$(e2e_window_state Qg58 class)
  [ "$class" = "#32770" ] || e2e_fail "the error report is a $class, not the system's message box"
fi
if e2e_can controls "the report's message and its one OK button"; then
  e2e_window_says Qg58 "$MESSAGE" || e2e_fail "the error report does not say '$MESSAGE'"
  buttons=$(e2e_buttons Qg58)
  [ "$buttons" = OK ] || e2e_fail "the error report's buttons are not the one OK: $buttons"
fi
if e2e_can report-reference "the report pixel for pixel against the system's"; then
  e2e_keep_settled "$report" report
  e2e_expect_report_drawn report "$MESSAGE"
  e2e_activate "$report"
fi

e2e_key Return
e2e_wait_until 5 "Return has dismissed the error report" e2e_not_shows Qg58
e2e_wait_until 5 "the main window is active again" e2e_is_active "$MAIN"
if e2e_can states "the main window as the foreground window after the report"; then
  e2e_wait_until 5 "the main window is the foreground window again" e2e_state_is QG58f1 foreground 1
fi
e2e_wait_until 5 "eXHi has the focus again" e2e_focus_on eXHi
e2e_picture_is "$E2E_TMP/none" || e2e_fail "the failed command drew: $(e2e_why)"
if e2e_can controls "the digit typed after the report in eXHi's text"; then
  e2e_key End 7
  e2e_wait_until 5 "the digit typed after the report stands in eXHi" \
    eval '[ "$(e2e_control QG58f1 text eXHi)" = 57 ]'
  [ "$(e2e_box_texts | paste -sd ' ')" = "10 0 5 57 8 2 1" ] ||
    e2e_fail "the boxes hold $(e2e_box_texts | paste -sd ' ') after typing into eXHi"
fi

e2e_enter eXlo 0
e2e_enter eXHi 10
e2e_key alt+d
e2e_wait_until 5 "the default curve shows after the report" e2e_picture_is "$E2E_TMP/default"

# While the report is up it is modal: a click into eYHi does not reach the main window, so the
# error window from an earlier faulty entry stays.
e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
show_report " again"
if e2e_can states "both windows disabled and visible while the report is up"; then
  for window in QG58f1 QG58ErrMsgF; do
    e2e_state_is $window enabled 0 || e2e_fail "$window is enabled while the report is up"
    e2e_state_is $window visible 1 || e2e_fail "$window is hidden while the report is up"
  done
fi
e2e_click_on eYHi
e2e_wait_until 5 "the error report is active after a click on the main window" e2e_is_active "$report"
e2e_key Return
e2e_wait_until 5 "Return has dismissed the second error report" e2e_not_shows Qg58
e2e_shows QG58ErrMsgF || e2e_fail "a click into eYHi while the error report was up hid the error window"
if e2e_can states "the main window in front and both windows enabled after the report"; then
  e2e_wait_until 5 "the main window is the foreground window after the second report" \
    e2e_state_is QG58f1 foreground 1
  for window in QG58f1 QG58ErrMsgF; do
    e2e_state_is $window enabled 1 || e2e_fail "$window is disabled after the report"
  done
fi
