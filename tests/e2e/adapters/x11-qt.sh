# shellcheck shell=bash
# The adapter for the Qt program on the X display in DISPLAY (../lib.sh lists what an adapter
# defines). The window manager frames its windows, and the rectangles are those frames; the
# program's own reference windows, drawn by the same window layer, stand for the system's report
# and error window.
#
# Environment: E2E_REFERENCE (the program that shows the error report and the error window with
# texts a test chooses).
# shellcheck source=tests/e2e/adapters/x11.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

# The client areas the layout was drawn for, 470 x 285 and 347 x 168, in openbox's default frame
# (2 pixels wider, 27 higher), its corner at the windows' places.
E2E_MAIN_RECT="251 131 472 312"
E2E_ERROR_RECT="405 165 349 195"
E2E_TELLS="report-reference error-window-reference"
X11_REFERENCE=(env QT_QPA_PLATFORM=xcb "${E2E_REFERENCE:-}")

e2e_start_program() {
  QT_QPA_PLATFORM=xcb "$QG58" "$@" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  x11_await_main 20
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

# An entry box shows the keyboard focus by a blue top edge where it is grey without the focus.
# The buttons' focus is not told.
e2e_focus_on() {
  local x y width
  [[ " ${E2E_BOXES[*]} " == *" $1 "* ]] || {
    echo "the focus of $1, which is no entry box, is not told" >"$E2E_WHY"
    return 1
  }
  read -r x y <<<"$(e2e_middle "$1")"
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$width" "$x" $((y - 10)) 1 1 |
    awk '{ exit !($5 > $3 + 60) }'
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
