# shellcheck shell=bash
# The adapter for the Qt program on the X display in DISPLAY (README.md lists what an adapter
# defines). The window manager frames its windows, and the rectangles are those frames; the
# windows' states are what the X server and the window manager tell of them, the controls and a
# window's own focus what the program tells screen readers over the accessibility bus (AT-SPI),
# which the adapter starts for the test on a D-Bus session bus of its own; the program's own
# reference windows, drawn by the same window layer, stand for the system's report and error
# window. Qt makes a window's X window when it first shows it: a window not shown yet is none of
# the system's.
#
# Environment: E2E_REFERENCE (the program that shows the error report and the error window with
# texts a test chooses).
# shellcheck source=tests/e2e/adapters/x11.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

E2E_TELLS="states controls report-reference error-window-reference"
X11_REFERENCE=(env QT_QPA_PLATFORM=xcb "${E2E_REFERENCE:-}")
# The client areas the layout was drawn for; the window manager's frame adds to them.
QT_MAIN_CLIENT="470 285"
QT_ERROR_CLIENT="347 168"

QT_LAUNCHER=/usr/libexec/at-spi-bus-launcher
e2e_needs "$QT_LAUNCHER is not installed (Debian package at-spi2-core)" test -x "$QT_LAUNCHER"
e2e_needs "the Python AT-SPI client is not installed (Debian package python3-pyatspi)" \
  /usr/bin/python3 -c 'import pyatspi'
e2e_needs "dbus-daemon is not installed (Debian package dbus)" test -x /usr/bin/dbus-daemon

# qt_start_accessibility_bus: a session bus of the test's own with the accessibility bus's launcher
# on it, where the program finds the accessibility bus. The launcher keeps its socket in a folder
# of the test's and leaves the display alone (its root window's AT_SPI_BUS, where a screen reader
# would look first): a test that starts a session of its own later, with a screen reader (Orca's),
# has the program and the screen reader on that one. The bus starts no services itself: asked for
# the accessibility bus before the launcher has taken its name, a session bus with the system's
# services starts the system's launcher, with the display and the machine's runtime folder, which
# puts its bus on the root window, and Orca then listened there.
qt_start_accessibility_bus() {
  mkdir -p "$E2E_TMP/services"
  local code=0
  qg58x_session_bus "$E2E_OUT" "$E2E_NAME-dbus" "unix:tmpdir=$E2E_TMP" "$E2E_TMP/services" ||
    code=$?
  [ -z "$QG58X_BUS_PID" ] || E2E_HELPERS+=("$QG58X_BUS_PID")
  [ "$code" -eq 0 ] || e2e_fail "the test's D-Bus session bus did not come up"
  export DBUS_SESSION_BUS_ADDRESS=$QG58X_BUS
  mkdir -m 700 "$E2E_TMP/runtime"
  e2e_spawn env -u DISPLAY XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$QT_LAUNCHER"
  e2e_wait_until 10 "the accessibility bus is up" eval 'qt_accessibility_bus_address >/dev/null'
}

qt_accessibility_bus_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/^ *//p' | grep .
}
qt_start_accessibility_bus

# Sets E2E_MAIN_RECT and E2E_ERROR_RECT from the frame that the window manager gives the main
# window: the layout's client areas at the windows' places, in that frame.
e2e_start_program() {
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QG58" "$@" </dev/null \
    >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  # The accessibility bus of the program's session, where the AT-SPI client reads it.
  QT_BUS=$(qt_accessibility_bus_address) || e2e_fail "the session bus has no accessibility bus"
  x11_await_main 20
  e2e_wait_until 5 "the window manager has framed the main window" \
    eval 'qg58x_frame_extents "$MAIN" >/dev/null'
  local left right top bottom
  read -r left right top bottom <<<"$(qg58x_frame_extents "$MAIN")"
  E2E_MAIN_RECT="251 131 $((${QT_MAIN_CLIENT% *} + left + right)) $((${QT_MAIN_CLIENT#* } + top + bottom))"
  E2E_ERROR_RECT="405 165 $((${QT_ERROR_CLIENT% *} + left + right)) $((${QT_ERROR_CLIENT#* } + top + bottom))"
  e2e_wait_until 20 "the main window is on the accessibility bus" eval \
    'x11_list && [ -n "$(qt_window QG58f1)" ]'
}

# Nothing of the system is changed for a test.
e2e_put_back() { :; }

# The rectangle from the client area and the frame extents the window manager reports.
e2e_window_rect() {
  qg58x_frame_extents "$1" >/dev/null || {
    echo "window $1 has no _NET_FRAME_EXTENTS: is a window manager running?" >"$E2E_WHY"
    return 1
  }
  qg58x_outer_geometry "$1"
}

e2e_is_minimised() { x11_is_iconic "$1"; }

# x11_list: reads the program's windows and controls from the accessibility bus into
# $E2E_TMP/atspi (the lines atspi_windows.py describes).
x11_list() {
  AT_SPI_BUS_ADDRESS=$QT_BUS timeout 10 /usr/bin/python3 \
    "$E2E_ROOT/tests/e2e/x11-qt/atspi_windows.py" "$E2E_PID" \
    >"$E2E_TMP/atspi" 2>/dev/null || {
    echo "the program is not on the accessibility bus" >"$E2E_WHY"
    return 1
  }
}

# qt_window TITLE: the line of the window with this caption, from the last x11_list.
qt_window() {
  awk -F'\t' -v want="title=$1" '$1 == "window" && $2 == want { print; exit }' "$E2E_TMP/atspi"
}

# x11_controls TITLE KEY=VALUE...: the lines of the controls of window TITLE whose fields have all
# these values, from the last x11_list.
x11_controls() {
  local title=$1
  shift
  local IFS=$'\034'
  awk -F'\t' -v window="window=$title" -v wanted="$*" '
    BEGIN { n = split(wanted, want, "\034") }
    $1 == "control" && $2 == window {
      matched = 0
      for (i = 3; i <= NF; i++) for (j = 1; j <= n; j++) if ($i == want[j]) matched++
      if (matched == n) print }' "$E2E_TMP/atspi"
}

# The names that the program gives its controls for screen readers, by the controls' names.
declare -A QT_CONTROL=(
  [QG58f1.Image1]="role=filler|name=Curve picture" [QG58f1.buDoIt]="role=push button|name=Do It"
  [QG58f1.buQuit]="role=push button|name=Quit"
  [QG58f1.eYHi]="role=text|name=high value of the Y axis"
  [QG58f1.eYLo]="role=text|name=low value of the Y axis"
  [QG58f1.eXlo]="role=text|name=low value of the X axis"
  [QG58f1.eXHi]="role=text|name=high value of the X axis"
  [QG58f1.eA]="role=text|name=A, the height of the bell"
  [QG58f1.eB]="role=text|name=B, the position of the bell's centre"
  [QG58f1.eC]="role=text|name=C, the lift of the bell"
  [QG58ErrMsgF.laErr]="role=label" [QG58ErrMsgF.Memo1]="role=text"
)

# x11_control TITLE NAME: the line of control NAME of window TITLE, from the last x11_list; fails
# unless there is one.
x11_control() {
  local title=$1 name=$2 lines
  [ -n "${QT_CONTROL[$title.$name]:-}" ] || e2e_fail "no control $name of $title is known"
  local IFS='|'
  # shellcheck disable=SC2086
  lines=$(x11_controls "$title" ${QT_CONTROL[$title.$name]})
  x11_one "$lines" \
    "$title has no single control $name (${QT_CONTROL[$title.$name]//|/, }) on the accessibility bus"
}

# x11_named LINE: a control, by its role and name.
x11_named() { echo "$(x11_field "$1" role) '$(x11_field "$1" name)'"; }
X11_BUTTON="role=push button"

# qt_x_window TITLE: the program's X window with this caption, shown or not.
qt_x_window() {
  local ids
  ids=$(qg58x_search --all --pid "$E2E_PID" --name "^$1\$") || {
    echo "the program has no X window $1" >"$E2E_WHY"
    return 1
  }
  head -n 1 <<<"$ids"
}

# The window manager's WM_STATE of window W: Normal, Iconic, or nothing once it is withdrawn.
qt_wm_state() {
  xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}

# States from the X server and the window manager: visible is shown by the program, minimised or
# not; foreground the window manager's active window. enabled and focus from the accessibility bus,
# which has the windows that show.
# A window that has not shown yet has no X window: it is not visible, and the rest is not told.
e2e_window_state() {
  local title=$1 w key state line owner
  shift
  if ! w=$(qt_x_window "$title"); then
    for key in "$@"; do
      case $key in
        visible | minimised | foreground) echo 0 ;;
        *)
          echo "$title has not shown yet: its X window, and so its $key, is not there" >"$E2E_WHY"
          return 1
          ;;
      esac
    done
    return 0
  fi
  state=$(qt_wm_state "$w")
  x11_list || return 1
  line=$(qt_window "$title")
  for key in "$@"; do
    case $key in
      visible) [[ $state == Normal || $state == Iconic ]] && echo 1 || echo 0 ;;
      minimised) [ "$state" = Iconic ] && echo 1 || echo 0 ;;
      foreground)
        [ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \([^,]*\).*/\1/p')" = \
          "$(printf '0x%x' "$w")" ] && echo 1 || echo 0
        ;;
      rect) e2e_window_rect "$w" || return 1 ;;
      client) qg58x_client_geometry "$w" || return 1 ;;
      owner)
        owner=$(xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
        if [ -n "$owner" ]; then xdotool getwindowname "$owner"; else echo; fi
        ;;
      enabled | focus)
        [ -n "$line" ] || {
          echo "$title is not on the accessibility bus, which has the windows that show" >"$E2E_WHY"
          return 1
        }
        x11_field "$line" "$key"
        ;;
      *) e2e_fail "no state $key of a window is known" ;;
    esac
  done
}

x11_require_reference() {
  [ -n "${E2E_REFERENCE:-}" ] && [ -x "$E2E_REFERENCE" ] ||
    e2e_fail "the reference program '${E2E_REFERENCE:-}' is not built (E2E_REFERENCE names it)"
}

# The reference is the window layer's default report for an exception with the message, which
# adds the full stop. One full stop more makes another report, and so does the text with two
# neighbouring letters swapped, which changes it only right of the icon, above the OK button, where
# the text stands.
e2e_expect_report_drawn() {
  local picture=$1 text=${2%.} width height swapped
  x11_require_reference
  width=$(<"$E2E_TMP/$picture.width")
  height=$(($(stat -c %s "$E2E_TMP/$picture.rgb") / 3 / width))
  x11_reference_same "$picture" E2e_reference report "$text"
  x11_reference_differs "$picture" any E2e_reference report "$text."
  swapped=$(x11_same_size_report "$picture" "$text")
  x11_reference_differs "$picture" "48 0 $((width - 1)) $((height - 41))" \
    E2e_reference report "$swapped"
}

# x11_same_size_report PICTURE TEXT: prints TEXT with two neighbouring letters swapped, the last
# pair first, such that the reference report for it has PICTURE's size. A font that kerns its
# pairs (Noto Sans, where the system's sans-serif is Noto's) draws some pairs swapped a pixel wider
# or narrower.
x11_same_size_report() {
  local picture=$1 text=$2 i a b variant
  for ((i = ${#text} - 2; i >= 0; i--)); do
    a=${text:i:1} b=${text:i+1:1}
    [[ $a != "$b" && $a$b =~ ^[[:alpha:]]+$ ]] || continue
    variant=${text:0:i}$b$a${text:i+2}
    x11_show_reference E2e_reference report "$variant"
    e2e_keep_settled "$REFERENCE" variant
    x11_end_reference
    if [ "$(<"$E2E_TMP/variant.width")" = "$(<"$E2E_TMP/$picture.width")" ] &&
      [ "$(stat -c %s "$E2E_TMP/variant.rgb")" = "$(stat -c %s "$E2E_TMP/$picture.rgb")" ]; then
      echo "$variant"
      return 0
    fi
  done
  e2e_fail "no two neighbouring letters of '$text' swapped keep the report's size"
}

# The reference is the window layer's error window with the message and the memo lines. Another
# axis in the message, or the first memo line without the space of its "non- number", change it
# only where that text stands.
e2e_expect_error_window_drawn() {
  local picture=$1 message=$2
  shift 2
  local lines=("$@")
  x11_require_reference
  [[ $message == *"X axis"* && ${lines[0]} == *"non- number"* ]] ||
    e2e_fail "no variant of the message '$message' and the memo line '${lines[0]}' to tell apart"
  x11_reference_same "$picture" QG58ErrMsgF error-window "$message" "${lines[@]}"
  x11_reference_differs "$picture" "40 108 354 130" \
    QG58ErrMsgF error-window "${message/X axis/Y axis}" "${lines[@]}"
  x11_reference_differs "$picture" "52 16 296 88" \
    QG58ErrMsgF error-window "$message" "${lines[0]/non- number/non-number}" "${lines[@]:1}"
}
