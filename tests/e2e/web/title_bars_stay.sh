#!/usr/bin/env bash
# title_bars_stay.sh: a title bar dragged with the mouse far past each edge of the page (the
# pointer leaves the browser's window) leaves a part of it on the page, by which the window is
# dragged back; and once the page is made smaller, a part of every window's title bar is on it,
# the report's too.
E2E_ADAPTER=web
source "$(dirname "$0")/../lib.sh"

# on_page CAPTION ACROSS: at least ACROSS x 10 CSS pixels of its title bar lie on the page.
on_page() {
  local across down
  read -r across down <<<"$(web_title_bar_on_page "$1")" || return 1
  [ "$across" -ge "$2" ] && [ "$down" -ge 10 ] || {
    echo "$across x $down CSS pixels of $1's title bar lie on the page" >"$E2E_WHY"
    return 1
  }
}

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window shows" e2e_shows QG58ErrMsgF

# Each dragged back where the other's title bar is not.
for window in "$MAIN:300 150" "QG58ErrMsgF:700 520"; do
  caption=${window%%:*}
  read -r back_x back_y <<<"${window#*:}"
  for past in "-3000 300" "4000 300" "500 -3000" "500 4000"; do
    read -r x y <<<"$past"
    web_fling "$caption" "$x" "$y" || e2e_fail "$(e2e_why)"
    e2e_wait_until 5 "$caption's title bar dragged to $past is on the page" on_page "$caption" 30
    web_fling "$caption" "$back_x" "$back_y" || e2e_fail "$(e2e_why)"
    e2e_wait_until 5 "$caption is dragged back from $past by its title bar" on_page "$caption" 200
  done
done

# Equal X bounds show the report; on a smaller page a part of each title bar stays on it.
e2e_activate "$MAIN"
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report shows" e2e_shows Qg58
web_metrics 300 200 1 || e2e_fail "$(e2e_why)"
for caption in "$MAIN" QG58ErrMsgF Qg58; do
  e2e_wait_until 5 "on a page of 300 x 200, $caption's title bar is on it" on_page "$caption" 30
done
