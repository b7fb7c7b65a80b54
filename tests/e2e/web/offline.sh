#!/usr/bin/env bash
# offline.sh FOLDER: the page's folder FOLDER served, one visit is enough: once its service
# worker controls the page, the page loads again with the network gone (its server ended, the
# browser offline), the program starts anew and "&Do It" (Alt+D) draws the default curve.
E2E_ADAPTER=web
QG58=$1
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_wait_until 30 "the service worker controls the page" web_controlled
web_offline || e2e_fail "the network could not be taken away: $(e2e_why)"
web_reload
e2e_wait_until 5 "the main window is active after the offline start" e2e_is_active "$MAIN"
e2e_default_curve >"$E2E_TMP/default"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows offline" e2e_picture_is "$E2E_TMP/default"
