#!/usr/bin/env bash
# phone.sh FOLDER: the page's folder FOLDER served on a phone (390 x 844 CSS pixels at 3 device
# pixels to one, touch input), narrower than the main window's place and size: the page shows
# every window whole, each part of the main window (its title bar, close box and every control)
# on the page from the start, and of the error window once it shows. A tap on "&Do It" draws the default curve, by whole device
# pixels; taps on a box and on "&Do It" show the error window; a finger drags a window by its
# title bar as the mouse does; a tap on "&Quit" ends the program with exit code 0.
E2E_ADAPTER=web
QG58=$1
E2E_WEB_DEVICE="390 844 3"
source "$(dirname "$0")/../lib.sh"

all_on_page() {
  local outside
  outside=$(web_outside) || return 1
  [ -z "$outside" ] || {
    echo "not wholly on the page: ${outside//$'\n'/, }" >"$E2E_WHY"
    return 1
  }
}

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
all_on_page || e2e_fail "at the start: $(e2e_why)"

# The screen scaled by 0.81 to show the main window whole: 2.43 device pixels to a CSS pixel of
# the program's.
web_tap QG58f1 buDoIt || e2e_fail "$(e2e_why)"
e2e_wait_until 5 "a tap on \"&Do It\" draws the default curve by whole device pixels" \
  web_picture_is_the_default_curve 2.43

web_tap QG58f1 eXlo || e2e_fail "$(e2e_why)"
e2e_wait_until 5 "a tap on eXlo gives it the focus" e2e_focus_on eXlo
e2e_key ctrl+a
e2e_type abc
web_tap QG58f1 buDoIt || e2e_fail "$(e2e_why)"
e2e_wait_until 5 "the error window shows" e2e_shows QG58ErrMsgF
all_on_page || e2e_fail "with the error window: $(e2e_why)"

# A finger on the title bar moves the window with it, by the page's pixels as the finger moves.
read -r x0 y0 _ <<<"$(e2e_window_rect "$MAIN")" || e2e_fail "$(e2e_why)"
web_touch_drag "$MAIN" 0 100 || e2e_fail "$(e2e_why)"
moved_down() {
  local x y
  read -r x y _ <<<"$(e2e_window_rect "$MAIN")" || return 1
  [ $((x - x0)) -ge -4 ] && [ $((x - x0)) -le 4 ] && [ $((y - y0)) -ge 296 ] &&
    [ $((y - y0)) -le 304 ] || {
    echo "the main window stands at $x $y, from $x0 $y0 (device pixels)" >"$E2E_WHY"
    return 1
  }
}
e2e_wait_until 5 "a finger drags the main window down by 100 CSS pixels of the page" moved_down

web_tap QG58f1 buQuit || e2e_fail "$(e2e_why)"
e2e_expect_exit 0
