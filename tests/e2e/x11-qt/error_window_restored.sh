#!/usr/bin/env bash
# An error window that the user minimised and that was then hidden, by a click into eYHi or by a
# change of its text, comes back restored on the next faulty "&Do It": mapped, in front, active,
# at the place and size it had.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_enter eXlo abc
for hide in click change; do
  e2e_key alt+d
  e2e_wait_until 5 "the error window is mapped ($hide)" e2e_shows QG58ErrMsgF
  err=$(e2e_find_window QG58ErrMsgF)
  e2e_wait_until 5 "the error window is active ($hide)" e2e_is_active "$err"
  e2e_expect_rect QG58ErrMsgF "$E2E_ERROR_RECT"

  e2e_minimise "$err"
  e2e_wait_until 5 "the error window is minimised ($hide)" e2e_is_minimised "$err"
  if [ "$hide" = click ]; then
    e2e_click_on eYHi
  else
    # The click of the first round left the focus in eYHi.
    e2e_activate "$MAIN"
    e2e_key End 0
  fi
  e2e_wait_until 5 "the minimised error window is hidden by a $hide of eYHi" eval '! e2e_is_minimised "$err"'
  e2e_activate "$MAIN"

  e2e_key alt+d
  e2e_wait_until 5 "the error window hidden while minimised is mapped again ($hide)" \
    e2e_shows QG58ErrMsgF
  e2e_wait_until 5 "the error window is active again ($hide)" e2e_is_active "$err"
  e2e_is_minimised "$err" && e2e_fail "the error window came back minimised ($hide)"
  e2e_expect_rect QG58ErrMsgF "$E2E_ERROR_RECT"
  e2e_click_on eYHi
  e2e_wait_until 5 "a click into eYHi hides the error window ($hide)" e2e_not_shows QG58ErrMsgF
done
