#!/usr/bin/env bash
# A second faulty entry while the error window is already visible changes only its message: it
# stays behind the main window when it lies there, and stays minimised when it is minimised.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

# Client ids from bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }

# main_above_error: the main window lies higher in the stack than the error window.
main_above_error() {
  local list
  list=" $(stacking) "
  [[ "$list" == *" $err_hex "* && " ${list#*" $err_hex "}" == *" $main_hex "* ]]
}

# The plot runs one click after another: once a following good run has drawn, the faulty run
# before it has ended too.
faulty_run_then_good_run() {
  e2e_enter eXlo abc
  e2e_key alt+d
  e2e_enter eXlo 0
  e2e_key alt+d
  e2e_wait_until 5 "the good run after the faulty one has drawn" \
    e2e_picture_includes "$E2E_TMP/default"
}

e2e_start_program
e2e_default_curve >"$E2E_TMP/default"
e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
err=$(e2e_find_window QG58ErrMsgF)
err_hex=$(printf '0x%x' "$err")
main_hex=$(printf '0x%x' "$MAIN")

e2e_activate "$MAIN"
e2e_wait_until 5 "the main window lies above the error window" main_above_error
faulty_run_then_good_run
main_above_error ||
  e2e_fail "a second faulty entry raised the error window above the main window: $(stacking)"
e2e_is_active "$MAIN" || e2e_fail "a second faulty entry took the activation from the main window"
e2e_expect_rect QG58ErrMsgF "$E2E_ERROR_RECT"

e2e_minimise "$err"
e2e_wait_until 5 "the error window is minimised" e2e_not_shows QG58ErrMsgF
faulty_run_then_good_run
e2e_not_shows QG58ErrMsgF || e2e_fail "a second faulty entry restored the minimised error window"
