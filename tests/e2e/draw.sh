#!/usr/bin/env bash
# draw.sh KEY: right after start-up, KEY (Return on the focused "&Do It", alt+d for its access key)
# draws the default curve, the same 80 blue pixels as every other build and nothing else; a second
# run with A "4" adds a lower bell and keeps the first.
source "$(dirname "$0")/lib.sh"
key=$1

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_default_curve >"$E2E_TMP/default"
[ "$(wc -l <"$E2E_TMP/default")" -eq 80 ] || e2e_fail "the default curve's table has no 80 pixels"
e2e_key "$key"
e2e_wait_until 5 "the default curve shows" e2e_picture_is "$E2E_TMP/default"

e2e_enter eA 4
e2e_key alt+d
echo "60 100" >"$E2E_TMP/peak"
cat "$E2E_TMP/default" "$E2E_TMP/peak" >"$E2E_TMP/both"
e2e_wait_until 5 "the lower bell's peak (60,100) shows beside the first curve" \
  e2e_picture_includes "$E2E_TMP/both"
