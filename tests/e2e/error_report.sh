#!/usr/bin/env bash
# Equal X bounds make the range set-up divide by zero: the default error report "Qg58" comes up
# in front with its message beside the icon and nothing is drawn; Return dismisses it, the main
# window is active again and the program goes on drawing. While the report is up, the windows
# behind it take no clicks.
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
# The text stands right of the stop icon, above the OK button: it must be a line of some length.
read -r _ _ width height < <(e2e_client_geometry "$report")
read -r first last < <(e2e_dark_extent "$report" 48 0 $((width - 48)) $((height - 40)) || true)
[ -n "${first:-}" ] && ((last - first > 100)) ||
  e2e_fail "the error report shows no line of text right of its icon (dark columns: ${first:-none} to ${last:-none})"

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
