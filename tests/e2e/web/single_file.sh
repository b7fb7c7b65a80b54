#!/usr/bin/env bash
# single_file.sh PAGE: the single-file page PAGE, opened straight from the disk (a file:// URL,
# from which a browser fetches no other file), starts the program, and "&Do It" (Alt+D) draws
# the default curve, the same 80 blue pixels as every other build and nothing else.
E2E_ADAPTER=web
E2E_WEB_OPEN=file
QG58=$1
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_default_curve >"$E2E_TMP/default"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows" e2e_picture_is "$E2E_TMP/default"
