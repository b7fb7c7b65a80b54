# shellcheck shell=bash
# The adapter for the web build in a browser (README.md lists what an adapter defines): the
# program's page runs in a browser session of the test's own (web/session.py, started with the
# program and spoken to over two FIFOs), which finds the windows by their captions in the page,
# reads their facts from the DOM, gives trusted input through the browser's driver and reads
# pixels from the browser's screenshots. A window's id is its caption; the screen is the page,
# and its pixels are device pixels, CSS pixels times the device-pixel ratio. What a browser has
# no counterpart for (minimising a window, resizing it, Alt+F4, which closes the browser) fails
# with why.
#
# Environment: QG58 (the program's page, its .js, or the folder that holds qg58.html),
# E2E_BROWSER (the engine: chromium, the default, headless Chromium through chromedriver;
# firefox, headless Firefox ESR over WebDriver BiDi; webkit, WebKitGTK's MiniBrowser through
# WebKitWebDriver on a virtual display of its own), E2E_WEB_SCALE (the device-pixel ratio, 1 by
# default), E2E_WEB_LANG (the browser's language,
# such as de-DE; the system's by default), E2E_WEB_OPEN (file: the page opened from its file://
# URL, for a page that needs no other file; served on 127.0.0.1 by default), E2E_WEB_WASM_TYPE
# (the type the server gives .wasm files, application/wasm by default), E2E_WEB_DEVICE ("WIDTH
# HEIGHT RATIO": a phone of that size in CSS pixels and device-pixel ratio, with touch input).
#
# What only a page has, for the scenarios in web/: web_title prints the page's title, web_icon
# FILE writes the file its <link rel=icon> names to FILE and prints the type the link gives it,
# web_accessibility prints the accessibility tree, a line "role|name|description" a node,
# web_manifest prints the web app's manifest the page names, as the browser reads it (its file's
# name, the name and the start address in it; fails while there is none or it has errors),
# web_controlled holds once a service worker controls the page, web_offline takes the network
# away (the page's server ends and the browser is offline), web_focused prints the caption of
# the window that holds the keyboard focus and what in it has it (a control's name, "close box",
# "OK", "window" for the window itself), web_live prints the outermost live regions of the
# accessibility tree, "role|politeness|text" a line, web_reload loads the page anew and
# waits until its main window shows. web_axe dialog|page prints axe-core's violations in the page
# as it stands, "impact|rule|targets" a line (dialog: inside a window that shows, as axe checks
# while one does; page: the whole page), web_lighthouse FILE prints Lighthouse's accessibility
# score of the page as it loads and a line "audit|title" for each audit that fails, its report in
# FILE (both need tools/npm's packages installed).
# For the page's own faults: web_worker_settled has the browser look for a new service worker and
# waits until it is installed (it takes over at the page's next start), web_digests NAME... prints
# the SHA-256 of each file as the page fetches it now (through its worker), web_reopen closes the
# page and opens it anew (the app started again) and waits so too; web_metrics WIDTH HEIGHT RATIO
# gives the page that size in CSS pixels and that device-pixel ratio from now on, web_outside prints
# each part of a shown window that is not wholly on the page ("caption part"), web_title_bar_on_page
# CAPTION prints the width and height of the part of its title bar on the page (CSS pixels),
# web_close_box CAPTION prints its close box's width and height (CSS pixels), web_canvas CAPTION
# NAME FILE writes the device pixels its picture NAME's canvas holds to FILE (RGB rows) and prints
# their width and height, web_tap CAPTION NAME taps a control (or its "title bar") with a finger,
# web_touch_drag CAPTION DX DY drags its title bar with a finger by DX DY CSS pixels, web_fling
# CAPTION X Y drags its title bar with the mouse to X Y of the page, past its edges too, and
# web_key_as KEY CODE [MODIFIER...] presses the key at the place CODE that types KEY, as another
# keyboard layout has it; web_picture_is_the_default_curve RATIO checks the picture's device pixels
# as its canvas holds them.
e2e_needs "the program's page '${QG58:-}' is not built (QG58 names it)" test -e "${QG58:-}"
: "${E2E_BROWSER:=chromium}"
case "$E2E_BROWSER" in
  chromium)
    WEB_PACKAGES="chromium chromium-driver python3-selenium"
    e2e_needs "headless Chromium is not installed (Debian packages: $WEB_PACKAGES)" \
      test -x /usr/bin/chromedriver
    ;;
  firefox)
    e2e_needs "Firefox ESR is not installed (Debian package: firefox-esr)" \
      test -x /usr/bin/firefox-esr
    e2e_needs "puppeteer-core is not installed in tools/npm (npm ci there)" \
      test -d "$E2E_ROOT/tools/npm/node_modules/puppeteer-core"
    ;;
  webkit)
    WEB_PACKAGES="libwebkit2gtk-4.1-0 webkit2gtk-driver xvfb"
    e2e_needs "WebKitGTK's driver is not installed (Debian packages: $WEB_PACKAGES)" \
      test -x /usr/bin/WebKitWebDriver
    ;;
  *)
    e2e_needs "there is no browser engine '$E2E_BROWSER' (chromium, firefox or webkit)" false
    ;;
esac
: "${E2E_WEB_SCALE:=1}"
WEB_SESSION=$E2E_ROOT/tests/e2e/web/session.py
WEB_PID=
E2E_EXIT_CODE=
E2E_TELLS="states unshown controls placed"

# web_scaled "X Y W H": a rectangle of CSS pixels in device pixels, its edges rounded as the
# session rounds them.
web_scaled() {
  awk -v s="$E2E_WEB_SCALE" '
    function r(v) { return int(v * s + 0.5) }
    { print r($1), r($2), r($1 + $3) - r($1), r($2 + $4) - r($2) }' <<<"$1"
}
# The frame is a border of 4 pixels and a title bar of 19 around the client areas the layout was
# drawn for, 470 x 285 and 347 x 168, scaled with the text (web_layout).
E2E_MAIN_RECT=$(web_scaled "251 131 478 312")
E2E_ERROR_RECT=$(web_scaled "405 165 355 195")

# web_layout: once the page runs, the height of the windows' text in it and the windows'
# rectangles that follow from it.
web_layout() {
  local width height
  E2E_TEXT_HEIGHT=$(web_ask textheight) || e2e_fail "the page's text height: $(e2e_why)"
  read -r width height <<<"$(e2e_scaled 470 285)"
  E2E_MAIN_RECT=$(web_scaled "251 131 $((width + 8)) $((height + 27))")
  read -r width height <<<"$(e2e_scaled 347 168)"
  E2E_ERROR_RECT=$(web_scaled "405 165 $((width + 8)) $((height + 27))")
}

# web_ask REQUEST ARGS...: sends one request to the session and prints its answer's lines;
# returns 1 with the session's reason in E2E_WHY when it answers no. Each request has a tag that
# its answer repeats, so that the answer to one given up on is not taken for another's; a request
# from a subshell counts too.
web_ask() {
  web_session_runs || {
    echo "the browser session has ended (its log: $E2E_OUT/$E2E_NAME-browser.log)" >"$E2E_WHY"
    return 1
  }
  local tag=$BASHPID.$SRANDOM IFS=$'\t'
  printf '%s\n' "$tag$IFS$*" >&"$WEB_REQUESTS"
  web_answer "$tag" "${WEB_ASK_SECONDS:-60}"
}

# web_answer TAG SECONDS: reads the answer to the request TAG (0 the one to the page's opening);
# fails when the session has not given it within SECONDS or has ended. The wait is for the
# answer's first character alone: a read that times out in the middle of a line keeps what it has
# read so far, and the rest of the line would be taken for another answer. The session writes an
# answer whole, so the rest of it is there once its first character is.
web_answer() {
  local tag=$1 seconds=$2 first rest asked status count line lines
  while true; do
    until IFS= read -r -N 1 -t 1 first <&"$WEB_REPLIES"; do
      seconds=$((seconds - 1))
      if [ "$seconds" -le 0 ] || ! web_session_runs; then
        {
          echo "the browser session did not answer (its log: $E2E_OUT/$E2E_NAME-browser.log);" \
            "where it was:"
          sed -n '/has not ended after/,$p' "$E2E_OUT/$E2E_NAME-browser.log" | tail -n 40
        } >"$E2E_WHY"
        return 1
      fi
    done
    IFS= read -r -t 60 rest <&"$WEB_REPLIES" || true
    IFS=' ' read -r asked status count <<<"$first$rest"
    lines=()
    for ((; count > 0; count--)); do
      IFS= read -r -t 60 line <&"$WEB_REPLIES" || break
      lines+=("$line")
    done
    [ "$asked" != "$tag" ] || break
  done
  if [ "$status" -ne 0 ]; then
    printf '%s\n' "${lines[@]}" >"$E2E_WHY"
    return 1
  fi
  [ ${#lines[@]} -eq 0 ] || printf '%s\n' "${lines[@]}"
}

web_session_runs() { [ -n "$WEB_PID" ] && kill -0 "$WEB_PID" 2>/dev/null; }

e2e_start_program() {
  web_open_page "$@"
  e2e_wait_until 30 "the main window QG58f1 shows" e2e_shows QG58f1
  MAIN=QG58f1
  web_layout
}

# web_open_page ARGS...: opens the program's page with ARGS in the test's browser session.
web_open_page() {
  mkfifo "$E2E_TMP/requests" "$E2E_TMP/replies"
  # Opened for reading and writing, these opens do not wait for the session.
  exec {WEB_REQUESTS}<>"$E2E_TMP/requests" {WEB_REPLIES}<>"$E2E_TMP/replies"
  E2E_BROWSER=$E2E_BROWSER E2E_WEB_LANG=${E2E_WEB_LANG:-} E2E_WEB_OPEN=${E2E_WEB_OPEN:-} \
    E2E_WEB_WASM_TYPE=${E2E_WEB_WASM_TYPE:-} E2E_WEB_DEVICE=${E2E_WEB_DEVICE:-} \
    /usr/bin/python3 "$WEB_SESSION" "$E2E_TMP/requests" "$E2E_TMP/replies" \
    "$E2E_OUT/$E2E_NAME.log" "$E2E_WEB_SCALE" "$QG58" "$@" </dev/null \
    2>>"$E2E_OUT/$E2E_NAME-browser.log" &
  WEB_PID=$!
  web_answer 0 60 || e2e_fail "the browser did not open the page: $(e2e_why)"
}

e2e_running() { web_session_runs && ! web_ask exit >/dev/null; }

# A program that crashed gets the code a process that aborted has.
e2e_reap() {
  local code
  code=$(web_ask exit) || return 1
  [ "$code" != crash ] || code=134
  E2E_EXIT_CODE=$code
}

e2e_stop_program() {
  [ -n "$WEB_PID" ] || return 0
  printf 'end\tquit\n' >&"$WEB_REQUESTS"
  qg58x_wait 10 "the browser session has ended" eval '! web_session_runs' || qg58x_stop "$WEB_PID"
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

web_title() { web_ask title; }
web_icon() { web_ask icon "$(realpath -m "$1")"; }
web_accessibility() { web_ask accessibility; }
web_manifest() { web_ask manifest; }
web_fetches() { web_ask fetches "$1"; }
web_live() { web_ask live; }
web_focused() { web_ask focused; }
web_axe() { web_ask axe "$1"; }
web_lighthouse() { WEB_ASK_SECONDS=240 web_ask lighthouse "$(realpath -m "$1")"; }
web_controlled() { web_ask controlled >/dev/null; }
web_worker_settled() { web_ask worker_settled >/dev/null; }
web_digests() { web_ask digests "$@"; }
web_offline() { web_ask offline >/dev/null; }
web_metrics() { web_ask metrics "$@" >/dev/null; }
web_outside() { web_ask outside; }
web_close_box() { web_ask close_box "$1"; }
web_canvas() { web_ask canvas "$1" "$2" "$(realpath -m "$3")"; }
web_title_bar_on_page() { web_ask title_bar_on_page "$1"; }
web_tap() { web_ask tap "$1" "$2" >/dev/null; }
web_touch_drag() { web_ask touch_drag "$1" "$2" "$3" >/dev/null; }
web_fling() { web_ask fling "$1" "$2" "$3" >/dev/null; }
web_key_as() { web_ask key_as "$@" >/dev/null; }
# web_picture_is_the_default_curve RATIO: the main window's picture holds the default curve at
# RATIO device pixels to a CSS pixel, as its canvas has it: 300 x 200 CSS pixels of device pixels,
# each blue or white as the picture's pixel under its centre.
web_picture_is_the_default_curve() {
  local size want
  want=$(awk -v s="$1" 'BEGIN { print int(300 * s + 0.5), int(200 * s + 0.5) }')
  size=$(web_canvas QG58f1 Image1 "$E2E_TMP/canvas.rgb") || return 1
  [ "$size" = "$want" ] || {
    echo "the picture has $size device pixels at $1 device pixels to a CSS pixel, not $want" \
      >"$E2E_WHY"
    return 1
  }
  e2e_pixels "$E2E_TMP/canvas.rgb" "${size% *}" 0 0 $size | e2e_pixels_are_the_default_curve $size
}
web_reopen() {
  web_ask reopen >/dev/null || e2e_fail "the page did not open again: $(e2e_why)"
  e2e_wait_until 30 "the main window QG58f1 shows after the page opened again" e2e_shows QG58f1
}
web_reload() {
  web_ask reload >/dev/null || e2e_fail "the page did not load again: $(e2e_why)"
  e2e_wait_until 30 "the main window QG58f1 shows after the reload" e2e_shows QG58f1
}

e2e_capture() { web_ask capture "$1" "$(realpath -m "$2")"; }
e2e_screenshot() { web_ask screenshot "$(realpath -m "$1")" >/dev/null; }
