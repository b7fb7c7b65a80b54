# shellcheck shell=bash
# Sourced by every end-to-end test of the Windows build: the X side of ../lib.sh (keys, clicks,
# screenshots, the picture's pixels), with the program started by Wine in the build's prefix and
# its windows and controls read through e2e_inspect, which runs beside it in the same prefix.
#
# Environment: QG58 (qg58.exe), E2E_INSPECT (e2e_inspect.exe), E2E_WINE_PREFIX (the build's Wine
# prefix, whose server tools/wine-prefix keeps up), E2E_OUT and E2E_NAME as for ../lib.sh.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
E2E_WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../tools" && pwd)/wine-run
QG58_EXE=$(basename "$QG58")

if [ -z "${E2E_WINE_PREFIX:-}" ] || [ ! -d "$E2E_WINE_PREFIX" ]; then
  E2E_FAILED=1
  echo "e2e $E2E_NAME: no Wine prefix '${E2E_WINE_PREFIX:-}': run the tests inside" \
    "tools/wine-prefix build/windows/wineprefix (E2E_WINE_PREFIX names it)" >&2
  exit 1
fi
if [ -z "${E2E_INSPECT:-}" ] || [ ! -f "$E2E_INSPECT" ]; then
  E2E_FAILED=1
  echo "e2e $E2E_NAME: the inspector '${E2E_INSPECT:-}' is not built (E2E_INSPECT names it)" >&2
  exit 1
fi

# The main window's controls by their place and size in its client area.
declare -A WINE_CONTROL=(
  [Image1]="136 12 300 200" [buDoIt]="264 256 75 25" [buQuit]="368 256 77 21"
  [eYHi]="32 16 65 21" [eYLo]="32 180 65 21" [eXlo]="148 216 65 21" [eXHi]="364 220 65 21"
  [eA]="16 248 57 21" [eB]="84 248 57 21" [eC]="152 248 57 21"
)
# The entry boxes in their tab order.
WINE_BOXES=(eYHi eYLo eXlo eXHi eA eB eC)

wine_run() { "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$@"; }

# Settings of the prefix made for one test: each line "KEY<tab>NAME<tab>TYPE<tab>DATA" as it was
# before, DATA empty when the value was not there.
WINE_SET_BEFORE=()
# wine_put_back: the settings as they were before the test, the last made first.
wine_put_back() {
  local i key name type data
  for ((i = ${#WINE_SET_BEFORE[@]} - 1; i >= 0; i--)); do
    IFS=$'\t' read -r key name type data <<<"${WINE_SET_BEFORE[i]}"
    if [ -n "$data" ]; then
      wine_run reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null 2>&1
    else
      wine_run reg delete "$key" /v "$name" /f >/dev/null 2>&1
    fi
  done
  WINE_SET_BEFORE=()
}
# The test's end puts the settings back after the program has ended, then ends with the test's
# own code.
wine_finish() {
  local code=$?
  qg58x_stop "$E2E_PID"
  E2E_PID=
  wine_put_back
  (exit "$code")
  e2e_finish
}
trap wine_finish EXIT

# wine_set KEY NAME TYPE DATA: sets a value of the prefix's registry for this test alone.
wine_set() {
  local key=$1 name=$2 type=$3 data=$4 before
  before=$({ wine_run reg query "$key" /v "$name" 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$name" 'index($0, "    " name "    ") == 1 {
      sub("^    " name "    [A-Z_]+    ", ""); print; exit }')
  # reg prints a number in hexadecimal, and takes it back in decimal.
  [ "$type" != REG_DWORD ] || [ -z "$before" ] || before=$((before))
  WINE_SET_BEFORE+=("$key"$'\t'"$name"$'\t'"$type"$'\t'"$before")
  wine_run reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null 2>&1 ||
    e2e_fail "the prefix's setting $key\\$name could not be made $data"
}

# wine_look LOOK: the prefix as the test needs it. "wine" is Wine's own frame and bitmap face, the
# ones the layout was drawn for; "windows10" the frame of Windows 10 and 11 at 96 DPI (a title bar
# of 23 pixels, a sizing frame of 4 and a padded border of 4) with "MS Sans Serif" drawn 13 pixels
# high, as Windows draws its own face, where Wine's bitmap face is 12.
# Sets WINE_MAIN_RECT and WINE_ERROR_RECT, the windows' rectangles at start-up in that look: the
# client areas the layout was drawn for, 470 x 285 and 347 x 168, in the look's frame.
wine_look() {
  case $1 in
    wine)
      WINE_MAIN_RECT="251 131 478 312"
      WINE_ERROR_RECT="405 165 355 195"
      ;;
    windows10)
      WINE_MAIN_RECT="251 131 486 324"
      WINE_ERROR_RECT="405 165 363 207"
      local metrics='HKCU\Control Panel\Desktop\WindowMetrics'
      wine_set "$metrics" CaptionHeight REG_SZ -330
      wine_set "$metrics" BorderWidth REG_SZ -15
      wine_set "$metrics" PaddedBorderWidth REG_SZ -60
      wine_set 'HKCU\Software\Wine\Fonts\Replacements' 'MS Sans Serif' REG_SZ 'DejaVu Sans'
      ;;
    *) e2e_fail "no look '$1' of the prefix" ;;
  esac
}
wine_look "${E2E_WINE_LOOK:-wine}"

# e2e_start_program: starts qg58.exe with Wine and waits until its main window is on screen; sets
# E2E_PID (the Unix process Wine runs it in, which owns its X windows) and MAIN.
e2e_start_program() {
  # Off the windows, the mouse brings up no hint.
  xdotool mousemove 1020 760
  # Started at once, not through a function, so that $! is the process that owns the X windows.
  "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$QG58" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  e2e_wait_until 30 "the main window QG58f1 is mapped" e2e_shows QG58f1
  MAIN=$(e2e_find_window QG58f1)
}

# The mouse leaves the windows before a screenshot: a hint that shows below it would lie over them.
e2e_capture() {
  xdotool mousemove 1020 760
  qg58x_capture "$1" "$2"
}

# e2e_enter BOX TEXT: clicks into an entry box of the main window and types TEXT over its text.
e2e_enter() {
  local box=$1 text=$2
  # shellcheck disable=SC2086
  e2e_click "$MAIN" ${E2E_BOX[$box]}
  e2e_wait_until 5 "the main window is active after a click into $box" e2e_is_active "$MAIN"
  xdotool key End shift+Home BackSpace
  [ -z "$text" ] || xdotool type --delay 30 -- "$text"
}

# wine_list: reads the program's windows and controls into $E2E_TMP/inspect (the inspector's
# lines, described in Inspect.cpp).
wine_list() {
  wine_run "$E2E_INSPECT" "$QG58_EXE" >"$E2E_TMP/inspect" 2>/dev/null || {
    echo "the inspector did not run" >"$E2E_WHY"
    return 1
  }
}

# wine_field LINE KEY: the value of the field KEY of one inspector line.
wine_field() {
  awk -F'\t' -v key="$2" '{ for (i = 2; i <= NF; i++) if (index($i, key "=") == 1) {
    print substr($i, length(key) + 2); exit } }' <<<"$1"
}

# wine_window TITLE: the line of the program's top-level window with this caption, from the last
# wine_list.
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
  wine_field "$line" "$2"
}

# wine_controls TITLE KEY=VALUE...: the lines of the controls of window TITLE whose fields have
# all these values (the class compared without regard to case), from the last wine_list.
wine_controls() {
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

# wine_main_control NAME: the line of the main window's control NAME (found by its place and size,
# and by its class for the entry boxes), from the last wine_list; fails unless there is one.
wine_main_control() {
  local lines
  if [[ $1 == e* ]]; then
    lines=$(wine_controls QG58f1 "place=${WINE_CONTROL[$1]}" class=Edit)
  else
    lines=$(wine_controls QG58f1 "place=${WINE_CONTROL[$1]}")
  fi
  [ -n "$lines" ] && [ "$(wc -l <<<"$lines")" -eq 1 ] || {
    echo "the main window has no single control $1 at x y width height ${WINE_CONTROL[$1]}" >"$E2E_WHY"
    return 1
  }
  echo "$lines"
}

# wine_box_texts: the texts of the seven entry boxes from eYHi to eC, one a line.
wine_box_texts() {
  local box line
  for box in "${WINE_BOXES[@]}"; do
    line=$(wine_main_control "$box") || return 1
    wine_field "$line" text
  done
}

# wine_focus_on NAME: the main window's control NAME has the keyboard focus (a fresh listing).
wine_focus_on() {
  wine_list || return 1
  local line
  line=$(wine_main_control "$1") || return 1
  [ "$(wine_field "$line" focus)" = 1 ] || {
    local focused
    focused=$(wine_controls QG58f1 focus=1)
    echo "$1 does not have the focus${focused:+, the $(wine_field "$focused" class) at $(wine_field "$focused" place) has it}" >"$E2E_WHY"
    return 1
  }
}

# wine_is TITLE KEY VALUE: a fresh listing shows that field of window TITLE with that value.
wine_is() {
  wine_list || return 1
  local value
  value=$(wine_window_field "$1" "$2") || return 1
  [ "$value" = "$3" ] || {
    echo "$1 has $2=$value, not $3" >"$E2E_WHY"
    return 1
  }
}

# The default curve's pixels as "column row" lines, from the table the window tests share.
wine_default_curve() {
  grep -o '{[0-9]*, *[0-9]*}' "$(dirname "${BASH_SOURCE[0]}")/../../DefaultCurve.h" |
    tr -d '{},' | awk '{ print $1, $2 }'
}

# wine_picture_rows FILE: the picture as 200 lines of 300 characters, '.' white, '#' pure blue,
# '?' any other colour, the way the window tests record it; the main window is raised first, as
# whatever overlaps it is in the screenshot.
wine_picture_rows() {
  local width
  e2e_activate "$MAIN"
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$width" "$E2E_PICTURE_LEFT" "$E2E_PICTURE_TOP" 300 200 |
    awk '{ c = ($3 == 255 && $4 == 255 && $5 == 255) ? "." : ($3 == 0 && $4 == 0 && $5 == 255) ? "#" : "?"
           row[$2] = row[$2] c }
         END { for (r = 0; r < 200; r++) print row[r] }' >"$1"
}

# e2e_show_reference TITLE message-box CAPTION TEXT ICON: the system's message box with that icon,
# shown by the inspector; waits until its window TITLE is mapped and active and sets REFERENCE.
e2e_show_reference() {
  local title=$1
  shift
  "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$E2E_INSPECT" "$@" </dev/null \
    >>"$E2E_OUT/$E2E_NAME-reference.log" 2>&1 &
  E2E_REFERENCE_PID=$!
  e2e_wait_until 20 "the reference window $title is mapped" \
    eval 'e2e_find_window_of "$E2E_REFERENCE_PID" "$title" >/dev/null'
  REFERENCE=$(e2e_find_window_of "$E2E_REFERENCE_PID" "$title")
  e2e_wait_until 5 "the reference window $title is active" e2e_is_active "$REFERENCE"
}
