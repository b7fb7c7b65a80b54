#!/usr/bin/env bash
# quit.sh WAY [with-error-window]: closing the main window by WAY (alt+q, quit-button, alt+F4 or
# close-box) ends qg58.exe with exit code 0, also while the error window shows.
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
  close-box) wmctrl -i -c "$MAIN" ;;
  quit-button)
    read -r left top width height <<<"${WINE_CONTROL[buQuit]}"
    e2e_click "$MAIN" $((left + width / 2)) $((top + height / 2))
    ;;
  *)
    e2e_activate "$MAIN"
    e2e_key "$way"
    ;;
esac
e2e_expect_exit 0
