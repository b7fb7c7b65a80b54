#!/usr/bin/env bash
# The program takes no options: with Qt's -geometry, -style and -platform on its command line it
# still opens its main window on the display, framed at its place and size, and looks exactly as
# it does without them.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_expect_rect QG58f1 "$E2E_MAIN_RECT"
e2e_keep_settled "$MAIN" plain
e2e_key alt+q
e2e_expect_exit 0

e2e_start_program -geometry 300x200+10+10 -style windows -platform offscreen
e2e_expect_rect QG58f1 "$E2E_MAIN_RECT"
e2e_keep_settled "$MAIN" with-options
difference=$(e2e_difference plain with-options)
if [ "$difference" != same ]; then
  e2e_save_picture plain
  e2e_save_picture with-options
  e2e_fail "the options changed the main window: $difference (both pictures are in $E2E_OUT)"
fi
e2e_key alt+q
e2e_expect_exit 0
