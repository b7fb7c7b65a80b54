#!/usr/bin/env bash
# After start-up only the main window is on screen, framed at its place and size, active, with a
# white picture; the error window is not mapped.
source "$(dirname "$0")/lib.sh"

e2e_start_program
e2e_expect_outer_geometry QG58f1 "251 131 478 312"
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"

mapped=$(e2e_mapped_windows)
[ "$mapped" = "$MAIN" ] || e2e_fail "mapped windows of the program: $(echo $mapped), not only QG58f1 ($MAIN)"
for w in $(xdotool search --name '^QG58ErrMsgF$' 2>/dev/null || true); do
  xwininfo -id "$w" | grep -q 'Map State: IsUnMapped' || e2e_fail "the error window $w is mapped"
done

touch "$E2E_TMP/none"
e2e_wait_until 5 "the picture is white all over" e2e_picture_is "$E2E_TMP/none"
