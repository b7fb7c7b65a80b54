# shellcheck shell=bash
# The adapter for qg58.exe under Wine on the X display in DISPLAY (README.md lists what an adapter
# defines): the program runs in the build's prefix, and e2e_inspect, run beside it in the same
# prefix, reads its windows and controls as the system has them (the lines Inspect.cpp describes),
# since Wine gives the accessibility bus nothing. The rectangles are the system's own, not
# openbox's frames around the client areas; the system's message box shown by the inspector is
# the reference for the error report.
#
# Environment: E2E_INSPECT (e2e_inspect.exe), E2E_WINE_PREFIX (the build's Wine prefix),
# QG58_WINE_PREFIX (the prefix whose server tools/wine-prefix keeps up for the tests, when they run
# inside it: that one, so that the end-to-end tests can have a prefix and a display of their own),
# E2E_WINE_LOOK (the prefix's frame and face for the test, wine_look's: wine by default, or
# windows10).
# shellcheck source=tests/e2e/adapters/x11.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
E2E_WINE_RUN=$E2E_ROOT/tools/wine-run
E2E_WINE_PREFIX=${QG58_WINE_PREFIX:-${E2E_WINE_PREFIX:-}}
QG58_EXE=$(basename "$QG58")

e2e_needs "no Wine prefix '${E2E_WINE_PREFIX:-}': run the tests inside"\
" tools/wine-prefix build/windows/wineprefix (E2E_WINE_PREFIX names it)" test -d "${E2E_WINE_PREFIX:-}"
e2e_needs "the inspector '${E2E_INSPECT:-}' is not built (E2E_INSPECT names it)" \
  test -f "${E2E_INSPECT:-}"

E2E_TELLS="states unshown controls win32 report-reference"
# Off the windows, the mouse brings up no hint.
X11_POINTER_REST="1020 760"
X11_REFERENCE=("$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$E2E_INSPECT")

wine_run() { "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$@"; }

# Settings of the prefix made for one test: each line "KEY<tab>NAME<tab>TYPE<tab>DATA" as it was
# before, DATA empty when the value was not there. They are kept in the prefix as well, each before
# it is made: a test that ctest ends by force at its timeout ends without its EXIT trap, and the
# next test in the prefix then finds them there and puts them back before it starts.
WINE_SET_BEFORE=()
WINE_SET_JOURNAL=$E2E_WINE_PREFIX/qg58-e2e-settings-to-put-back
# wine_put_back: the settings as they were before the test, the last made first.
wine_put_back() {
  local i key name type data
  for ((i = ${#WINE_SET_BEFORE[@]} - 1; i >= 0; i--)); do
    IFS=$'\t' read -r key name type data <<<"${WINE_SET_BEFORE[i]}"
    # A value that a test ended by force did not get to make is not there to delete.
    if [ -n "$data" ]; then
      wine_run reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null 2>&1 || true
    else
      wine_run reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
  WINE_SET_BEFORE=()
  rm -f "$WINE_SET_JOURNAL"
}
e2e_put_back() { wine_put_back; }

# wine_get KEY NAME: prints the value NAME of the prefix's registry key KEY, nothing when it is not
# there; a number in hexadecimal, as reg prints it.
wine_get() {
  { wine_run reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$2" 'index($0, "    " name "    ") == 1 {
      sub("^    " name "    [A-Z_]+    ", ""); print; exit }'
}

# wine_set KEY NAME TYPE DATA: sets a value of the prefix's registry for this test alone.
wine_set() {
  local key=$1 name=$2 type=$3 data=$4 before
  before=$(wine_get "$key" "$name")
  # reg prints a number in hexadecimal, and takes it back in decimal.
  [ "$type" != REG_DWORD ] || [ -z "$before" ] || before=$((before))
  WINE_SET_BEFORE+=("$key"$'\t'"$name"$'\t'"$type"$'\t'"$before")
  printf '%s\n' "${WINE_SET_BEFORE[-1]}" >>"$WINE_SET_JOURNAL"
  # A Wine start may fail on a machine short of resources: tried three times, each failure with
  # what reg said on the test's output.
  local try said
  for try in 1 2 3; do
    said=$(wine_run reg add "$key" /v "$name" /t "$type" /d "$data" /f 2>&1) && return 0
    echo "reg add $key\\$name = $data failed (try $try of 3): $said" >&2
    sleep 1
  done
  e2e_fail "the prefix's setting $key\\$name could not be made $data"
}

# wine_look LOOK: the prefix as the test needs it. "wine" is Wine's own frame and bitmap face, the
# ones the layout was drawn for; "windows10" the frame of Windows 10 and 11 at 96 DPI (a title bar
# of 23 pixels, a sizing frame of 4 and a padded border of 4) with "MS Sans Serif" drawn 13 pixels
# high, as Windows draws its own face, where Wine's bitmap face is 12.
# Sets E2E_MAIN_RECT and E2E_ERROR_RECT, the windows' rectangles at start-up in that look: the
# client areas the layout was drawn for, 470 x 285 and 347 x 168, in the look's frame.
wine_look() {
  case $1 in
    wine)
      E2E_MAIN_RECT="251 131 478 312"
      E2E_ERROR_RECT="405 165 355 195"
      ;;
    windows10)
      E2E_MAIN_RECT="251 131 486 324"
      E2E_ERROR_RECT="405 165 363 207"
      local metrics='HKCU\Control Panel\Desktop\WindowMetrics'
      wine_set "$metrics" CaptionHeight REG_SZ -330
      wine_set "$metrics" BorderWidth REG_SZ -15
      wine_set "$metrics" PaddedBorderWidth REG_SZ -60
      wine_set 'HKCU\Software\Wine\Fonts\Replacements' 'MS Sans Serif' REG_SZ 'DejaVu Sans'
      ;;
    *) e2e_fail "no look '$1' of the prefix" ;;
  esac
}
if [ -s "$WINE_SET_JOURNAL" ]; then
  echo "putting back the prefix's settings that a test ended by force left: $(tr '\t\n' ' ;' <"$WINE_SET_JOURNAL")" >&2
  mapfile -t WINE_SET_BEFORE <"$WINE_SET_JOURNAL"
  wine_put_back
fi
wine_look "${E2E_WINE_LOOK:-wine}"

e2e_start_program() {
  xdotool mousemove $X11_POINTER_REST
  # Started at once, not through a function, so that $! is the process that owns the X windows.
  "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$QG58" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  x11_await_main 30
}

# x11_list: reads the program's windows and controls into $E2E_TMP/inspect (the inspector's
# lines, described in Inspect.cpp).
x11_list() {
  wine_run "$E2E_INSPECT" "$QG58_EXE" >"$E2E_TMP/inspect" 2>/dev/null || {
    echo "the inspector did not run" >"$E2E_WHY"
    return 1
  }
}

# wine_window TITLE: the line of the program's top-level window with this caption, from the last
# x11_list.
wine_window() {
  awk -F'\t' -v want="caption=$1" '$1 == "window" {
    for (i = 2; i <= NF; i++) if ($i == want) { print; exit } }' "$E2E_TMP/inspect"
}

# wine_window_field TITLE KEY: one field of that window; fails when there is no such window.
wine_window_field() {
  local line
  line=$(wine_window "$1")
  [ -n "$line" ] || {
    echo "the program has no window captioned $1" >"$E2E_WHY"
    return 1
  }
  x11_field "$line" "$2"
}

# x11_controls TITLE KEY=VALUE...: the lines of the controls of window TITLE whose fields have
# all these values (the class compared without regard to case), from the last x11_list.
x11_controls() {
  local title=$1 hwnd
  shift
  hwnd=$(wine_window_field "$title" hwnd) || return 1
  local IFS=$'\034'
  awk -F'\t' -v window="window=$hwnd" -v wanted="$*" '
    BEGIN { n = split(wanted, want, "\034") }
    $1 == "control" {
      mine = 0; matched = 0
      for (i = 2; i <= NF; i++) {
        if ($i == window) mine = 1
        for (j = 1; j <= n; j++) {
          if ($i == want[j] || (want[j] ~ /^class=/ && tolower($i) == tolower(want[j]))) matched++
        }
      }
      if (mine && matched == n) print }' "$E2E_TMP/inspect"
}

# x11_control TITLE NAME: the line of control NAME, from the last x11_list: the main window's
# controls by their place and size (and the entry boxes by their class), the error window's by
# their class; fails unless there is one.
x11_control() {
  local title=$1 name=$2 lines
  case "$title $name" in
    "QG58f1 e"*) lines=$(x11_controls QG58f1 "place=${E2E_CONTROL[$name]}" class=Edit) ;;
    "QG58f1 "*) lines=$(x11_controls QG58f1 "place=${E2E_CONTROL[$name]}") ;;
    "QG58ErrMsgF laErr") lines=$(x11_controls QG58ErrMsgF class=Static) ;;
    "QG58ErrMsgF Memo1") lines=$(x11_controls QG58ErrMsgF class=Edit) ;;
    *) e2e_fail "no control $name of $title is known" ;;
  esac
  x11_one "$lines" \
    "$title has no single control $name${E2E_CONTROL[$name]:+ at x y width height ${E2E_CONTROL[$name]}}"
}

e2e_window_state() {
  local title=$1 key value
  shift
  x11_list || return 1
  for key in "$@"; do
    value=$(wine_window_field "$title" "$key") || return 1
    if [ "$key" = owner ]; then
      [ "$value" = 0x0 ] || awk -F'\t' -v want="hwnd=$value" '$1 == "window" && $2 == want {
        for (i = 3; i <= NF; i++) if (index($i, "caption=") == 1) print substr($i, 9) }' \
        "$E2E_TMP/inspect"
      [ "$value" != 0x0 ] || echo
    else
      echo "$value"
    fi
  done
}

# x11_named LINE: a control, by its class and place.
x11_named() { echo "$(x11_field "$1" class) at $(x11_field "$1" place)"; }
X11_BUTTON=class=Button

# The system's rectangle of the window with W's caption.
e2e_window_rect() {
  local title
  title=$(xdotool getwindowname "$1") || return 1
  e2e_window_state "$title" rect
}

e2e_is_minimised() {
  local title
  title=$(xdotool getwindowname "$1") || return 1
  [ "$(e2e_window_state "$title" minimised)" = 1 ]
}

# The reference is the system's message box captioned "Qg58" with the message and the stop icon;
# the warning icon, or the message without its full stop, look otherwise.
e2e_expect_report_drawn() {
  local picture=$1 message=$2
  x11_reference_same "$picture" Qg58 message-box Qg58 "$message" stop
  x11_reference_differs "$picture" any Qg58 message-box Qg58 "$message" warning
  x11_reference_differs "$picture" any Qg58 message-box Qg58 "${message%.}" stop
}
