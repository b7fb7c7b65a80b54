#!/usr/bin/env bash
# The curve stays on the picture when another window covers it and goes away again, when the
# main window is minimised and restored, and when it is resized, which moves and scales nothing.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_default_curve >"$E2E_TMP/default"
e2e_key Return
e2e_wait_until 5 "the default curve shows" e2e_picture_is "$E2E_TMP/default"

e2e_spawn xmessage -geometry 500x300+300+120 -name qg58-cover "covers the picture"
cover=${E2E_HELPERS[-1]}
e2e_wait_until 5 "the covering window is mapped" \
  eval 'qg58x_search --onlyvisible --classname "^qg58-cover$" >/dev/null'
e2e_wait_until 5 "the covering window hides the curve" eval '! e2e_picture_is "$E2E_TMP/default"'
kill "$cover"
wait "$cover" 2>/dev/null || true
e2e_wait_until 5 "the curve shows again after the cover has gone" \
  e2e_picture_is "$E2E_TMP/default"

e2e_minimise "$MAIN"
e2e_wait_until 5 "the main window is minimised" e2e_not_shows QG58f1
e2e_activate "$MAIN"
e2e_wait_until 5 "the curve shows again after restoring" e2e_picture_is "$E2E_TMP/default"

e2e_resize "$MAIN" 640 420
e2e_wait_until 5 "the main window is resized" \
  eval '[ "$(e2e_client_rect "$MAIN" | cut -d" " -f3,4)" = "640 420" ]'
e2e_wait_until 5 "the curve shows in its place after resizing" e2e_picture_is "$E2E_TMP/default"
