# shellcheck shell=bash
# The adapter for the web build in headless Chromium (../lib.sh lists what an adapter defines):
# the program's page runs in a browser session of the test's own (web/session.py, started with
# the program and spoken to over two FIFOs), which finds the windows by their captions in the
# page, reads their facts from the DOM, gives trusted input through WebDriver and reads pixels
# from the browser's screenshots. A window's id is its caption; the screen is the page, and its
# pixels are device pixels, CSS pixels times the device scale factor. What a browser has no
# counterpart for (minimising a window, resizing it, Alt+F4, which closes the browser) fails
# with why.
#
# Environment: QG58 (the program's page, its .js, or the folder that holds qg58.html),
# E2E_WEB_SCALE (the device scale factor, 1 by default).
e2e_needs "the program's page '${QG58:-}' is not built (QG58 names it)" test -e "${QG58:-}"
e2e_needs "headless Chromium is not installed (Debian packages: chromium chromium-driver"\
" python3-selenium)" test -x /usr/bin/chromedriver
: "${E2E_WEB_SCALE:=1}"
WEB_SESSION=$E2E_ROOT/tests/e2e/web/session.py
WEB_PID=
E2E_EXIT_CODE=
E2E_TELLS="states controls"

# web_scaled "X Y W H": a rectangle of CSS pixels in device pixels.
web_scaled() {
  local n out=()
  for n in $1; do out+=($((n * E2E_WEB_SCALE))); done
  echo "${out[*]}"
}
# The frame is a border of 4 pixels and a title bar of 19 around the client areas the layout was
# drawn for, 470 x 285 and 347 x 168.
E2E_MAIN_RECT=$(web_scaled "251 131 478 312")
E2E_ERROR_RECT=$(web_scaled "405 165 355 195")

# web_ask REQUEST ARGS...: sends one request to the session and prints its answer's lines;
# returns 1 with the session's reason in E2E_WHY when it answers no.
web_ask() {
  [ -n "$WEB_PID" ] || {
    echo "the browser session has ended" >"$E2E_WHY"
    return 1
  }
  local IFS=$'\t'
  printf '%s\n' "$*" >&"$WEB_REQUESTS"
  web_answer 30
}

# web_answer SECONDS: reads one answer of the session.
web_answer() {
  local status count line lines=()
  IFS=' ' read -r -t "$1" status count <&"$WEB_REPLIES" || {
    echo "the browser session did not answer within $1 s" >"$E2E_WHY"
    return 1
  }
  for ((; count > 0; count--)); do
    IFS= read -r -t 5 line <&"$WEB_REPLIES" || break
    lines+=("$line")
  done
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "${lines[@]}" >"$E2E_WHY"
    return 1
  fi
  [ ${#lines[@]} -eq 0 ] || printf '%s\n' "${lines[@]}"
}

e2e_start_program() {
  mkfifo "$E2E_TMP/requests" "$E2E_TMP/replies"
  # Opened for reading and writing, these opens do not wait for the session.
  exec {WEB_REQUESTS}<>"$E2E_TMP/requests" {WEB_REPLIES}<>"$E2E_TMP/replies"
  /usr/bin/python3 "$WEB_SESSION" "$E2E_TMP/requests" "$E2E_TMP/replies" \
    "$E2E_OUT/$E2E_NAME.log" "$E2E_WEB_SCALE" "$QG58" "$@" </dev/null \
    2>"$E2E_OUT/$E2E_NAME-browser.log" &
  WEB_PID=$!
  web_answer 60 || e2e_fail "the browser did not open the page: $(e2e_why)"
  e2e_wait_until 30 "the main window QG58f1 shows" e2e_shows QG58f1
  MAIN=QG58f1
}

e2e_running() { [ -n "$WEB_PID" ] && ! web_ask exit >/dev/null; }

# A program that crashed gets the code a process that aborted has.
e2e_reap() {
  local code
  code=$(web_ask exit) || return 1
  [ "$code" != crash ] || code=134
  E2E_EXIT_CODE=$code
}

e2e_stop_program() {
  [ -n "$WEB_PID" ] || return 0
  printf 'quit\n' >&"$WEB_REQUESTS"
  qg58x_wait 10 "the browser session has ended" eval '! kill -0 "$WEB_PID" 2>/dev/null' ||
    qg58x_stop "$WEB_PID"
  wait "$WEB_PID" 2>/dev/null || true
  WEB_PID=
  exec {WEB_REQUESTS}>&- {WEB_REPLIES}>&-
}

# Nothing of the system is changed for a test.
e2e_put_back() { :; }

e2e_find_window() { web_ask find "$1"; }
e2e_mapped_windows() { web_ask mapped; }
e2e_is_active() { web_ask active "$1" >/dev/null; }
e2e_raise() { web_ask raise "$1" >/dev/null || true; }
e2e_window_rect() { web_ask rect "$1"; }
e2e_client_rect() { web_ask client "$1"; }
e2e_focus_on() { web_ask focus "$1" >/dev/null; }
e2e_window_state() { web_ask state "$@"; }
e2e_control() { web_ask control "$@"; }
e2e_window_says() { web_ask says "$1" "$2" >/dev/null; }
e2e_buttons() { web_ask buttons "$1"; }

e2e_is_minimised() {
  echo "a window of the page cannot be minimised" >"$E2E_WHY"
  return 1
}
e2e_minimise() {
  echo "a window of the page cannot be minimised" >"$E2E_WHY"
  return 1
}
e2e_resize() {
  echo "a window of the page cannot be resized" >"$E2E_WHY"
  return 1
}
e2e_close() { web_ask close "$1" >/dev/null; }
e2e_move() { web_ask move "$1" "$2" "$3" >/dev/null; }

e2e_key() { web_ask key "$@" >/dev/null; }
e2e_type() { web_ask type "$1" >/dev/null; }
e2e_click() { web_ask click "$1" "$2" "$3" >/dev/null; }

e2e_capture() { web_ask capture "$1" "$(realpath -m "$2")"; }
e2e_screenshot() { web_ask screenshot "$(realpath -m "$1")" >/dev/null; }
