#!/usr/bin/env bash
# page_draws.sh PAGE HOW: the page PAGE starts the program, and "&Do It" (Alt+D) draws the default
# curve, the same 80 blue pixels as every other build and nothing else. HOW is "file" for the
# single-file page opened straight from the disk (a file:// URL, from which a browser fetches no
# other file), or else the type that the page's server gives its .wasm, as a plain static server
# gives it (application/octet-stream); PAGE is then its folder, or the program's .js in a page of
# its own.
E2E_ADAPTER=web
QG58=$1
if [ "$2" = file ]; then E2E_WEB_OPEN=file; else E2E_WEB_WASM_TYPE=$2; fi
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_default_curve >"$E2E_TMP/default"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows" e2e_picture_is "$E2E_TMP/default"
