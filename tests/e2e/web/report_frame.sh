#!/usr/bin/env bash
# report_frame.sh: the error report's close box is as large as the other windows' (only the
# report's own OK is as wide as a dialog's button).
E2E_ADAPTER=web
source "$(dirname "$0")/../lib.sh"

e2e_start_program
main=$(web_close_box "$MAIN") || e2e_fail "$(e2e_why)"
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report shows" e2e_shows Qg58
report=$(web_close_box Qg58) || e2e_fail "$(e2e_why)"
[ "$report" = "$main" ] ||
  e2e_fail "the report's close box is $report CSS pixels, the main window's $main"
