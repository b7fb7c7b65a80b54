#!/usr/bin/env bash
# any_server.sh PAGE TYPE: the page PAGE (its folder, or the program's .js in a page of its own)
# served with its .wasm as TYPE, as a plain static server gives it (application/octet-stream),
# starts the program, and "&Do It" (Alt+D) draws the default curve.
E2E_ADAPTER=web
QG58=$1
E2E_WEB_WASM_TYPE=$2
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_default_curve >"$E2E_TMP/default"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows" e2e_picture_is "$E2E_TMP/default"
