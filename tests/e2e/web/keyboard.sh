#!/usr/bin/env bash
# keyboard.sh ["KEY CODE"]: the page with the keyboard alone, no mouse: a faulty X-low typed in
# and "&Do It" (Alt+D) show the error window, active, with the focus on its close box, as its
# controls take none. From it F6 and Shift+F6 go to the main window, to the box that had the
# focus, and Tab then reaches every control of the main window in its tab order; F6 and Shift+F6
# go back. From the close box Tab and Shift+Tab go on to the main window too. None of this hides
# the error window; Space or Return on its close box does, and the main window is active again.
# With KEY and CODE each Shift+Tab comes with the value KEY at the place CODE, as a browser may
# give it (WebKitGTK: "Unidentified" at "Tab").
E2E_ADAPTER=web
read -r shift_tab_key shift_tab_code <<<"${1:-}"
source "$(dirname "$0")/../lib.sh"

ERROR=QG58ErrMsgF
ORDER=(buDoIt buQuit eYHi eYLo eXlo eXHi eA eB eC)

# focus_is WINDOW WHAT: web_focused tells that WHAT in WINDOW has the focus.
focus_is() {
  local facts
  facts=$(web_focused) || return 1
  [ "$facts" = "$1"$'\n'"$2" ] && return 0
  echo "the focus is on '${facts//$'\n'/ / }', not on '$1 / $2'" >"$E2E_WHY"
  return 1
}

# press KEY: one press of KEY, Shift+Tab with the values given.
press() {
  if [ "$1" = shift+Tab ] && [ -n "$shift_tab_key" ]; then
    web_key_as "$shift_tab_key" "$shift_tab_code" shift || e2e_fail "$(e2e_why)"
  else
    e2e_key "$1"
  fi
}

# key_to KEY WINDOW WHAT: KEY moves the focus to WHAT in WINDOW, which is active, and the error
# window still shows.
key_to() {
  press "$1"
  e2e_wait_until 5 "$1 moves the focus to $3 in $2" focus_is "$2" "$3"
  e2e_is_active "$2" || e2e_fail "$1 left the focus in $2 but not the activation: $(e2e_why)"
  e2e_shows "$ERROR" || e2e_fail "$1 to $3 in $2 hid the error window"
}

e2e_start_program
for _ in "${ORDER[@]}"; do
  focus_is "$MAIN" eXlo && break
  e2e_key Tab
done
e2e_wait_until 5 "Tab reaches eXlo" focus_is "$MAIN" eXlo
e2e_type abc
e2e_key alt+d
e2e_wait_until 5 "the error window shows" e2e_shows "$ERROR"
e2e_wait_until 5 "the error window is active with the focus on its close box" \
  focus_is "$ERROR" "close box"

key_to F6 "$MAIN" eXlo
for at in 5 6 7 8 0 1 2 3 4; do
  key_to Tab "$MAIN" "${ORDER[$at]}"
done
for at in 3 2; do
  key_to shift+Tab "$MAIN" "${ORDER[$at]}"
done
key_to shift+F6 "$ERROR" "close box"
key_to shift+F6 "$MAIN" eYHi
key_to F6 "$ERROR" "close box"
key_to Tab "$MAIN" eYHi
key_to F6 "$ERROR" "close box"
key_to shift+Tab "$MAIN" eYHi

key_to F6 "$ERROR" "close box"
e2e_key space
e2e_wait_until 5 "Space on the close box hides the error window" e2e_not_shows "$ERROR"
e2e_wait_until 5 "the main window is active again, the focus on eYHi" focus_is "$MAIN" eYHi
e2e_is_active "$MAIN" || e2e_fail "the main window is not active after the error window"

e2e_key Tab
e2e_wait_until 5 "Tab reaches eYLo" focus_is "$MAIN" eYLo
e2e_key Tab
e2e_wait_until 5 "Tab reaches eXlo again" focus_is "$MAIN" eXlo
e2e_key alt+d
e2e_wait_until 5 "the error window shows again" e2e_shows "$ERROR"
e2e_wait_until 5 "the error window is active again" focus_is "$ERROR" "close box"
e2e_key Return
e2e_wait_until 5 "Return on the close box hides the error window" e2e_not_shows "$ERROR"
e2e_wait_until 5 "the main window is active again, the focus on eXlo" focus_is "$MAIN" eXlo
