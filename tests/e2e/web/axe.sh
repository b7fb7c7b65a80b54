#!/usr/bin/env bash
# axe.sh FOLDER: the page's folder FOLDER served, axe-core (tools/npm) finds no serious or critical
# violation of the accessibility rules in the page at start, with the error window up, with the
# error report up, and after "&Quit". While a window shows axe checks only inside it, as it takes
# the window for an open modal dialog: each state is checked so, and as a whole page, each window
# a group for the moment of the check. What axe finds besides (moderate, minor) is in the log.
E2E_ADAPTER=web
QG58=$1
source "$(dirname "$0")/../lib.sh"
e2e_needs "axe-core is not installed (tools/npm: npm ci)" \
  test -f "$E2E_ROOT/tools/npm/node_modules/axe-core/axe.min.js"

# no_violations STATE: neither check of the page as it stands finds a serious or critical one.
no_violations() {
  local scope found serious
  for scope in dialog page; do
    found=$(web_axe "$scope") || e2e_fail "axe did not run $1: $(e2e_why)"
    printf '%s\n' "${found:-none}" | sed "s/^/axe $1, $scope: /" >>"$E2E_OUT/$E2E_NAME.axe.log"
    serious=$(grep -E '^(serious|critical|error)\|' <<<"$found" || true)
    [ -z "$serious" ] || e2e_fail "axe finds $1 (checking the $scope):"$'\n'"$serious"
  done
}

: >"$E2E_OUT/$E2E_NAME.axe.log"
e2e_start_program
no_violations "at start"

e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is up" e2e_shows QG58ErrMsgF
no_violations "with the error window up"

e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report is up" e2e_shows Qg58
no_violations "with the error report up"

e2e_key Return
e2e_wait_until 5 "the error report has gone" e2e_not_shows Qg58
e2e_activate "$MAIN"
e2e_key alt+q
e2e_wait_until 10 "the program has ended" e2e_reap
no_violations "after Quit"
