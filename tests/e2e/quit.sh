#!/usr/bin/env bash
# quit.sh WAY [with-error-window]: closing the main window by WAY (alt+q, quit-button, alt+F4 or
# close-box) ends the program with exit code 0, also while the error window shows.
source "$(dirname "$0")/lib.sh"
way=$1
situation=${2:-}

e2e_start_program
if [ "$situation" = with-error-window ]; then
  e2e_enter eXlo abc
  e2e_key alt+d
  e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
fi

case "$way" in
  close-box) e2e_close "$MAIN" ;;
  quit-button) e2e_click_on buQuit ;;
  *)
    e2e_activate "$MAIN"
    e2e_key "$way"
    ;;
esac
e2e_expect_exit 0
