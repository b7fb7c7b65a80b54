#!/usr/bin/env bash
# Equal X bounds make the range set-up divide by zero: the default error report "Qg58" comes up
# in front with "Floating point division by zero." beside the icon and nothing is drawn; Return
# dismisses it, the main window is active again and the program goes on drawing. While the report
# is up, the windows behind it take no clicks.
source "$(dirname "$0")/lib.sh"

e2e_start_program
touch "$E2E_TMP/none"
e2e_default_curve >"$E2E_TMP/default"

e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
report=$(e2e_find_window Qg58)
e2e_wait_until 5 "the error report is active" e2e_is_active "$report"
e2e_not_shows QG58ErrMsgF || e2e_fail "the error window showed for an arithmetic failure"
# The report shows the run time's message with a full stop: its client area is, pixel for pixel,
# the window layer's default report for the message "Floating point division by zero" on this
# display (the report adds the full stop). One full stop more ("zero..") makes another report, and
# so do two letters swapped, which keep its size and change it only right of the icon, above the
# OK button, where the text stands.
e2e_keep_settled "$report" report
read -r _ _ width height < <(e2e_client_geometry "$report")
e2e_reference_same report E2e_reference report "Floating point division by zero"
e2e_reference_differs report any E2e_reference report "Floating point division by zero."
e2e_reference_differs report "48 0 $((width - 1)) $((height - 41))" \
  E2e_reference report "Floating point division by zeor"
e2e_activate "$report"

e2e_key Return
e2e_wait_until 5 "Return has dismissed the error report" e2e_not_shows Qg58
e2e_wait_until 5 "the main window is active again" e2e_is_active "$MAIN"
e2e_picture_is "$E2E_TMP/none" || e2e_fail "the failed command drew: $(e2e_why)"

e2e_enter eXlo 0
e2e_enter eXHi 10
e2e_key alt+d
e2e_wait_until 5 "the default curve shows after the report" e2e_picture_is "$E2E_TMP/default"

# While the report is up it is modal: a click into eYHi does not reach the main window, so the
# error window from an earlier faulty entry stays.
e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped again" e2e_shows Qg58
report=$(e2e_find_window Qg58)
e2e_wait_until 5 "the error report is active again" e2e_is_active "$report"
e2e_click "$MAIN" ${E2E_BOX[eYHi]}
e2e_key Return
e2e_wait_until 5 "Return has dismissed the second error report" e2e_not_shows Qg58
e2e_shows QG58ErrMsgF || e2e_fail "a click into eYHi while the error report was up hid the error window"
