#!/usr/bin/env bash
# access_keys.sh "KEY CODE" "KEY CODE" "KEY CODE": Alt and the key at the place CODE (as a US
# keyboard names it) that types KEY in another keyboard's layout: the first clicks no button,
# the second "&Do It", which draws the default curve, and the third "&Quit", which ends the
# program with exit code 0. The access key is the letter the key types; where Alt makes it type
# no letter of A to Z (macOS's Option), the letter of its place.
E2E_ADAPTER=web
read -r none_key none_code <<<"$1"
read -r draw_key draw_code <<<"$2"
read -r quit_key quit_code <<<"$3"
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
web_key_as "$none_key" "$none_code" alt || e2e_fail "$(e2e_why)"
web_key_as "$draw_key" "$draw_code" alt || e2e_fail "$(e2e_why)"
e2e_default_curve >"$E2E_TMP/default"
e2e_wait_until 5 "Alt with '$draw_key' at $draw_code draws the default curve" \
  e2e_picture_is "$E2E_TMP/default"
e2e_running || e2e_fail "Alt with '$none_key' at $none_code ended the program"
web_key_as "$quit_key" "$quit_code" alt || e2e_fail "$(e2e_why)"
e2e_expect_exit 0
