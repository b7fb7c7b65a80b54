#!/usr/bin/env bash
# A burst of input on "&Do It" with equal X bounds gives one report: a double click (its second
# click comes while the report comes up), or Alt+D pressed twice at once. The report is modal
# for the input behind it too, also for what was on its way before it came up (a browser queues
# a user's clicks and keys before the page sees the first): once OK has dismissed the one report,
# the main window is active again, no other report is up, and the program goes on.
# ARGS: double-click | alt+d-twice
source "$(dirname "$0")/lib.sh"

e2e_start_program
e2e_enter eXlo 5
e2e_enter eXHi 5
case $1 in
  double-click)
    e2e_click_on buDoIt
    e2e_click_on buDoIt
    ;;
  alt+d-twice) e2e_key alt+d alt+d ;;
  *) e2e_fail "no burst '$1'" ;;
esac
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
report=$(e2e_find_window Qg58)
e2e_wait_until 5 "the error report is active" e2e_is_active "$report"
e2e_key Return
# A second report would be up in front of the main window now, and active.
e2e_wait_until 5 "the main window is active again after the one report" e2e_is_active "$MAIN"
e2e_not_shows Qg58 || e2e_fail "a second report came up after the first"

# The next press is the program's again.
e2e_key alt+d
e2e_wait_until 5 "the next Alt+D shows the report again" e2e_shows Qg58
