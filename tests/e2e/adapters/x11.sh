# shellcheck shell=bash
# What the adapters of programs on an X display share (x11-qt.sh, wine.sh source it): the program
# is a process whose windows are X windows of the display in DISPLAY, with a window manager
# (tools/with-xvfb makes one); input goes through xdotool as a user's would, pixels come from
# screenshots. The adapter that sources it starts the program (setting E2E_PID, the process that
# owns the X windows) and defines what its system tells otherwise; see README.md for the functions.
#
# X11_POINTER_REST "X Y", when set, is where the mouse goes after each click and before each
# capture, so that no hint of a control lies over a window.

e2e_needs "DISPLAY is not set; these tests need an X display with a window manager:"\
" run them as tools/with-xvfb ctest -L e2e" test -n "${DISPLAY:-}"
e2e_needs "the program '${QG58:-}' is not built (QG58 names it)" test -x "${QG58:-}"
E2E_PID=
X11_POINTER_REST=
rm -f "$E2E_OUT/$E2E_NAME-reference.log"

e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

e2e_reap() {
  ! e2e_running || return 1
  E2E_EXIT_CODE=0
  wait "$E2E_PID" || E2E_EXIT_CODE=$?
  E2E_PID=
}

# Ends the reference window's process too.
e2e_stop_program() {
  x11_end_reference
  qg58x_stop "$E2E_PID"
  E2E_PID=
}

# The adapter reads the facts of the program's windows and controls as lines of tab-separated
# fields, the kind first and then KEY=VALUE. It defines x11_list, which reads them anew;
# x11_controls TITLE KEY=VALUE..., which prints the lines of the controls of window TITLE with
# all these values, and x11_control TITLE NAME, the one line of control NAME (with x11_one), from
# the last x11_list; x11_named LINE, which names a control in a message; and X11_BUTTON, the
# KEY=VALUE of a push button.
e2e_control() {
  local title=$1 key=$2 name line
  shift 2
  x11_list || return 1
  for name in "$@"; do
    line=$(x11_control "$title" "$name") || return 1
    x11_field "$line" "$key"
  done
}

e2e_window_says() {
  x11_list || return 1
  [ -n "$(x11_controls "$1" "text=$2")" ] || {
    echo "no control of $1 shows '$2'" >"$E2E_WHY"
    return 1
  }
}

e2e_buttons() {
  local line
  x11_list || return 1
  x11_controls "$1" "$X11_BUTTON" visible=1 | while IFS= read -r line; do
    x11_field "$line" text
  done
}

e2e_focus_on() {
  local line
  x11_list || return 1
  line=$(x11_control QG58f1 "$1") || return 1
  [ "$(x11_field "$line" focus)" = 1 ] || {
    local focused
    focused=$(x11_controls QG58f1 focus=1)
    echo "$1 does not have the focus${focused:+, the $(x11_named "$focused") has it}" >"$E2E_WHY"
    return 1
  }
}

# x11_field LINE KEY: the value of the field KEY of one such line.
x11_field() {
  awk -F'\t' -v key="$2" '{ for (i = 2; i <= NF; i++) if (index($i, key "=") == 1) {
    print substr($i, length(key) + 2); exit } }' <<<"$1"
}

# x11_one LINES WHY: prints LINES when they are one line; otherwise writes WHY as the reason and
# returns 1.
x11_one() {
  [ -n "$1" ] && [ "$(wc -l <<<"$1")" -eq 1 ] || {
    echo "$2" >"$E2E_WHY"
    return 1
  }
  echo "$1"
}

# x11_await_main SECONDS: waits until the main window is mapped and sets MAIN.
x11_await_main() {
  e2e_wait_until "$1" "the main window QG58f1 is mapped" e2e_shows QG58f1
  MAIN=$(e2e_find_window QG58f1)
}

e2e_find_window() { qg58x_find_window "$E2E_PID" "$1"; }

e2e_mapped_windows() {
  qg58x_search --onlyvisible --pid "$E2E_PID" || true
}

e2e_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
e2e_raise() { xdotool windowactivate "$1" >/dev/null 2>&1 || true; }
e2e_client_rect() { qg58x_client_geometry "$1"; }
e2e_minimise() { xdotool windowminimize "$1"; }
e2e_close() { wmctrl -i -c "$1"; }
e2e_move() { xdotool windowmove "$1" "$2" "$3"; }
e2e_resize() { xdotool windowsize "$1" "$2" "$3"; }

e2e_key() { xdotool key "$@"; }
e2e_type() { xdotool type --delay 30 -- "$1"; }
# Where X11_POINTER_REST is set, the pointer goes there right after the click: left over a control
# with a hint, it would bring the hint up a moment later, and the hint stays over the window after
# the pointer has left until its own timer sees that, so that a capture could hold it.
e2e_click() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" "$2" "$3" click 1 ${X11_POINTER_REST:+mousemove $X11_POINTER_REST}
}

e2e_capture() {
  # shellcheck disable=SC2086
  [ -z "$X11_POINTER_REST" ] || xdotool mousemove $X11_POINTER_REST
  qg58x_capture "$1" "$2"
}

e2e_screenshot() { import -window root "$1"; }

# x11_is_iconic W: the window manager has W minimised.
x11_is_iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

# Reference windows, what the system draws for texts a test chooses, for the report-reference
# and error-window-reference comparisons: X11_REFERENCE is the command (an array) that shows one
# from the arguments that follow it, E2E_REFERENCE_PID the process that shows it, REFERENCE its
# window.
E2E_REFERENCE_PID=

# x11_show_reference TITLE ARGS...: shows the reference window TITLE for ARGS and waits until it
# is mapped and active.
x11_show_reference() {
  local title=$1
  shift
  "${X11_REFERENCE[@]}" "$@" </dev/null >>"$E2E_OUT/$E2E_NAME-reference.log" 2>&1 &
  E2E_REFERENCE_PID=$!
  e2e_wait_until 20 "the reference window $title is mapped" \
    eval 'qg58x_find_window "$E2E_REFERENCE_PID" "$title" >/dev/null'
  REFERENCE=$(qg58x_find_window "$E2E_REFERENCE_PID" "$title")
  e2e_wait_until 5 "the reference window $title is active" e2e_is_active "$REFERENCE"
}

x11_end_reference() {
  [ -n "$E2E_REFERENCE_PID" ] || return 0
  kill -TERM "$E2E_REFERENCE_PID" 2>/dev/null || true
  wait "$E2E_REFERENCE_PID" 2>/dev/null || true
  E2E_REFERENCE_PID=
}

# x11_reference_same PICTURE TITLE ARGS...: the reference window TITLE, shown for ARGS, looks
# exactly like the kept PICTURE. Both must be taken in the same state: active, and enabled.
x11_reference_same() {
  local picture=$1 title=$2
  shift 2
  x11_show_reference "$title" "$@"
  local deadline=$((SECONDS + 5)) difference
  until e2e_keep "$REFERENCE" reference && difference=$(e2e_difference "$picture" reference) &&
    [ "$difference" = same ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_save_picture "$picture"
      e2e_save_picture reference
      e2e_fail "the reference window ($*) does not look like $picture: ${difference:-it could not be read} (both pictures are in $E2E_OUT)"
    fi
    sleep 0.05
  done
  x11_end_reference
}

# x11_reference_differs PICTURE WITHIN TITLE ARGS...: the reference window TITLE, shown for ARGS,
# differs from the kept PICTURE once it has settled. WITHIN "L T R B" asks for the same size and
# differences only within columns L to R and rows T to B, where the texts stand; WITHIN "any"
# takes any difference, another size too.
x11_reference_differs() {
  local picture=$1 within=$2 title=$3
  shift 3
  x11_show_reference "$title" "$@"
  e2e_keep_settled "$REFERENCE" reference
  x11_end_reference
  local difference
  difference=$(e2e_difference "$picture" reference)
  [ "$difference" != same ] ||
    e2e_fail "the reference window ($*) looks exactly like $picture: the comparison tells no texts apart"
  e2e_log "the reference window ($*) against $picture: $difference"
  [ "$within" = any ] && return 0
  local l t r b
  read -r l t r b <<<"$within"
  e2e_differs_within "$difference" "$within" ||
    e2e_fail "the reference window ($*) differs from $picture other than in columns $l to $r, rows $t to $b: $difference"
}
