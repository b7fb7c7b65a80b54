# shellcheck shell=bash
# Sourced by every end-to-end scenario, over one adapter: what both define is in adapters/README.md.
set -euo pipefail

: "${E2E_NAME:=$(basename "$0" .sh)}"
: "${E2E_ADAPTER:=x11-qt}"
QG58X_WHO="e2e $E2E_NAME"
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tools/x-display.sh
source "$E2E_ROOT/tools/x-display.sh"
: "${E2E_OUT:=$PWD}"
E2E_HELPERS=()
E2E_FAILED=
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qg58-e2e.XXXXXX")

# The main window's controls by their place and size in its client area, and the entry boxes in
# their tab order.
declare -A E2E_CONTROL=(
  [Image1]="136 12 300 200" [buDoIt]="264 256 75 25" [buQuit]="368 256 77 21"
  [eYHi]="32 16 65 21" [eYLo]="32 180 65 21" [eXlo]="148 216 65 21" [eXHi]="364 220 65 21"
  [eA]="16 248 57 21" [eB]="84 248 57 21" [eC]="152 248 57 21"
)
E2E_BOXES=(eYHi eYLo eXlo eXHi eA eB eC)
read -r E2E_PICTURE_LEFT E2E_PICTURE_TOP _ <<<"${E2E_CONTROL[Image1]}"

# e2e_scaled LENGTH...: prints the layout's lengths as the program scales them where its text is
# E2E_TEXT_HEIGHT pixels high, not the 13 the layout was drawn for: each times the one height
# over the other, rounded to the nearest pixel, halves up.
e2e_scaled() {
  local height=${E2E_TEXT_HEIGHT:-13} length scaled=()
  for length in "$@"; do scaled+=($(((2 * length * height + 13) / 26))); done
  echo "${scaled[*]}"
}

# e2e_middle NAME: prints the client position of the middle of the main window's control NAME,
# where a user clicks it.
e2e_middle() {
  local x y w h
  read -r x y w h <<<"${E2E_CONTROL[$1]}"
  echo $((x + w / 2)) $((y + h / 2))
}

e2e_log() { echo "e2e $E2E_NAME: $*" >&2; }

e2e_fail() {
  E2E_FAILED=1
  e2e_log "FAILED: $*"
  local shot="$E2E_OUT/$E2E_NAME-failure.png"
  if e2e_screenshot "$shot" 2>/dev/null; then
    e2e_log "screenshot of the display: $shot"
  fi
  [ -s "$E2E_OUT/$E2E_NAME.log" ] && e2e_log "the program's output is in $E2E_OUT/$E2E_NAME.log"
  exit 1
}

e2e_finish() {
  local code=$?
  if [ "$code" -ne 0 ] && [ -z "$E2E_FAILED" ]; then
    local why
    why=$(e2e_why)
    e2e_log "FAILED: a command of the test failed (exit code $code)${why:+: $why}"
    e2e_screenshot "$E2E_OUT/$E2E_NAME-failure.png" 2>/dev/null || true
  fi
  local helper
  for helper in "${E2E_HELPERS[@]}"; do
    qg58x_stop "$helper"
  done
  # The adapter's part, as far as it has loaded.
  if declare -F e2e_stop_program >/dev/null; then e2e_stop_program; fi
  if declare -F e2e_put_back >/dev/null; then e2e_put_back; fi
  rm -rf "$E2E_TMP"
  exit "$code"
}
trap e2e_finish EXIT

# e2e_needs WHAT CONDITION...: ends the test, saying that WHAT is missing, unless CONDITION holds;
# for what a test needs before it can start.
e2e_needs() {
  local what=$1
  shift
  "$@" && return 0
  E2E_FAILED=1
  e2e_log "$what"
  exit 1
}

# A check that fails can say why in this file; e2e_why prints it.
E2E_WHY=$E2E_TMP/why
e2e_why() { cat "$E2E_WHY" 2>/dev/null || true; }

# e2e_wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails the test with WHAT
# and the last reason COMMAND gave after SECONDS.
e2e_wait_until() {
  local seconds=$1 what=$2
  shift 2
  rm -f "$E2E_WHY"
  if ! qg58x_wait "$seconds" "$what" "$@" 2>/dev/null; then
    local why
    why=$(e2e_why)
    e2e_fail "waited ${seconds}s in vain until $what${why:+: $why}"
  fi
}

# e2e_tells WORD: the adapter tells what E2E_TELLS's WORD stands for.
e2e_tells() { [[ " ${E2E_TELLS:-} " == *" $1 "* ]]; }

# e2e_can "WORD..." CHECK: the adapter tells what each WORD stands for, so that the scenario can
# make the check CHECK; where it does not, the test says that it skips CHECK and why.
e2e_can() {
  local word
  for word in $1; do
    e2e_tells "$word" || {
      e2e_log "skipped: $2 (the adapter $E2E_ADAPTER does not tell $word)"
      return 1
    }
  done
}

# e2e_box_texts: the texts of the entry boxes from eYHi to eC, one a line (controls).
e2e_box_texts() { e2e_control QG58f1 text "${E2E_BOXES[@]}"; }

# e2e_spawn COMMAND...: starts another program that the test ends itself or leaves to the end.
e2e_spawn() {
  "$@" </dev/null >/dev/null 2>&1 &
  E2E_HELPERS+=($!)
}

# Waits until the program has ended and checks its exit code.
e2e_expect_exit() {
  local expected=$1
  e2e_wait_until 10 "the program has ended" e2e_reap
  [ "$E2E_EXIT_CODE" -eq "$expected" ] ||
    e2e_fail "the program ended with exit code $E2E_EXIT_CODE, not $expected"
}

e2e_shows() { e2e_find_window "$1" >/dev/null; }
e2e_not_shows() { ! e2e_find_window "$1" >/dev/null; }

# e2e_activate W: makes W the active window and waits until it is.
e2e_activate() {
  e2e_raise "$1"
  e2e_wait_until 5 "window $1 is active" e2e_is_active "$1"
}

# e2e_rect_is W RECTANGLE: e2e_window_rect gives W this rectangle.
e2e_rect_is() {
  local actual
  actual=$(e2e_window_rect "$1") || return 1
  [ "$actual" = "$2" ] || {
    echo "it lies at x y width height = $actual with its frame" >"$E2E_WHY"
    return 1
  }
}

# e2e_expect_rect TITLE RECTANGLE: the window TITLE shows and comes to lie at this rectangle, as
# e2e_window_rect gives it (a frame can arrive a little after the window shows).
e2e_expect_rect() {
  local w
  w=$(e2e_find_window "$1") || e2e_fail "$1 does not show"
  e2e_wait_until 5 "$1 lies at x y width height = $2" e2e_rect_is "$w" "$2"
}

# e2e_state_is TITLE KEY VALUE: e2e_window_state gives VALUE for KEY of window TITLE (states).
e2e_state_is() {
  local value
  value=$(e2e_window_state "$1" "$2") || return 1
  [ "$value" = "$3" ] || {
    echo "$1 has $2=$value, not $3" >"$E2E_WHY"
    return 1
  }
}

# e2e_place NAME: prints the place of the main window's control NAME in its client area, "X Y
# WIDTH HEIGHT": as the adapter tells it where the controls may stand elsewhere (placed), else as
# the layout has it.
e2e_place() {
  if e2e_tells placed; then
    e2e_control QG58f1 place "$1"
  else
    echo "${E2E_CONTROL[$1]}"
  fi
}

# e2e_click_on NAME: one click into the middle of the main window's control NAME.
e2e_click_on() {
  local place x y w h
  place=$(e2e_place "$1") || e2e_fail "$(e2e_why)"
  read -r x y w h <<<"$place"
  e2e_click "$MAIN" $((x + w / 2)) $((y + h / 2))
}

# e2e_enter BOX TEXT: clicks into an entry box of the main window and types TEXT over its text.
e2e_enter() {
  local box=$1 text=$2
  e2e_click_on "$box"
  e2e_wait_until 5 "the main window is active after a click into $box" e2e_is_active "$MAIN"
  e2e_key End shift+Home BackSpace
  [ -z "$text" ] || e2e_type "$text"
}

# The default curve's 80 pixels as "column row" lines, from the table the window tests share.
e2e_default_curve() {
  grep -o '{[0-9]*, *[0-9]*}' "$E2E_ROOT/tests/DefaultCurve.h" | tr -d '{},' |
    awk '{ print $1, $2 }'
}

# Prints one line "column row red green blue" for every pixel of a rectangle of FILE (raw RGB,
# WIDTH pixels a row).
e2e_pixels() {
  local file=$1 width=$2 left=$3 top=$4 cols=$5 rows=$6
  od -An -v -tu1 -w3 "$file" | awk -v W="$width" -v L="$left" -v T="$top" -v C="$cols" -v R="$rows" '
    { i = NR - 1; x = i % W - L; y = int(i / W) - T
      if (x >= 0 && x < C && y >= 0 && y < R) print x, y, $1, $2, $3 }'
}

# e2e_shows_the_default_curve_by_whole_pixels LEFT TOP WIDTH HEIGHT: the main window's client area
# shows the default curve's picture in that rectangle of device pixels, each the colour of the
# picture's pixel under its centre, blue or white: no background inside it, no pixel blurred.
e2e_shows_the_default_curve_by_whole_pixels() {
  local left=$1 top=$2 width=$3 height=$4 shot
  shot=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$shot" "$left" "$top" "$width" "$height" |
    e2e_pixels_are_the_default_curve "$width" "$height"
}

# e2e_pixels_are_the_default_curve WIDTH HEIGHT: the "x y r g b" lines of e2e_pixels for a
# rectangle of WIDTH x HEIGHT device pixels are the default curve's picture scaled to it, each the
# colour of the picture's pixel under its centre, blue or white.
e2e_pixels_are_the_default_curve() {
  local width=$1 height=$2
  # The default curve as the picture's 200 rows of 300 pixels, '#' blue and '.' white.
  e2e_default_curve | awk '{ blue[$2, $1] = 1 }
    END { for (r = 0; r < 200; r++) { row = ""; for (c = 0; c < 300; c++) row = row ((r, c) in blue ? "#" : "."); print row } }' \
    >"$E2E_TMP/expected"
  awk -v width="$width" -v height="$height" -v expected="$E2E_TMP/expected" '
      BEGIN { r = 0; while ((getline line < expected) > 0) picture[r++] = line }
      { c = int((2 * $1 + 1) * 300 / (2 * width)); r = int((2 * $2 + 1) * 200 / (2 * height))
        want = substr(picture[r], c + 1, 1) == "#" ? "0 0 255" : "255 255 255"
        if ($3 " " $4 " " $5 != want) { wrong++; if (!first) first = $1 "," $2 " is " $3 " " $4 " " $5 " not " want } }
      END { if (wrong) { print wrong " device pixels differ, the first at " first; exit 1 } }' \
      >"$E2E_WHY"
}

# e2e_picture_is BLUE_LIST: the 300 x 200 picture of the main window shows pure blue exactly at
# the "column row" pairs of BLUE_LIST and white everywhere else; on a difference it says which
# pixels are wrong (e2e_why).
e2e_picture_is() {
  e2e_picture_check exact "$1"
}

# e2e_picture_includes BLUE_LIST: the picture is pure blue at least at the pairs of BLUE_LIST,
# and every other pixel is blue or white.
e2e_picture_includes() {
  e2e_picture_check includes "$1"
}

# e2e_picture_origin: prints the column and row of the picture's top-left pixel in the main
# window's client area (e2e_place).
e2e_picture_origin() {
  local place
  place=$(e2e_place Image1) || return 1
  cut -d ' ' -f 1-2 <<<"$place"
}

e2e_picture_check() {
  local mode=$1 list=$2 width origin
  origin=$(e2e_picture_origin) || return 1
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || {
    echo "the main window could not be read" >"$E2E_WHY"
    return 1
  }
  # shellcheck disable=SC2086
  e2e_pixels "$E2E_TMP/main.rgb" "$width" $origin 300 200 |
    awk -v mode="$mode" -v list="$list" '
      BEGIN { while ((getline line < list) > 0) { split(line, p, " "); blue[p[1] " " p[2]] = 1 } }
      { key = $1 " " $2; seen++
        isblue = ($3 == 0 && $4 == 0 && $5 == 255); iswhite = ($3 == 255 && $4 == 255 && $5 == 255)
        if (key in blue) ok = isblue; else if (mode == "exact") ok = iswhite; else ok = iswhite || isblue
        if (!ok) { bad++; if (bad <= 5) text = text sprintf(" (%d,%d) is %d,%d,%d;", $1, $2, $3, $4, $5) } }
      END { if (seen != 60000) { print "the picture area holds " seen " pixels, not 60000"; exit 1 }
            if (bad) { print bad " pixels of the picture are wrong:" text " (blue is expected at the " length(blue) " listed pixels, white elsewhere)"; exit 1 } }
    ' >"$E2E_WHY"
}

# e2e_picture_rows FILE: the picture as 200 lines of 300 characters, '.' white, '#' pure blue,
# '?' any other colour, the way the window tests record it; the main window is made active first,
# as whatever overlaps it is in the capture.
e2e_picture_rows() {
  local width origin
  e2e_activate "$MAIN"
  origin=$(e2e_picture_origin) || return 1
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  # shellcheck disable=SC2086
  e2e_pixels "$E2E_TMP/main.rgb" "$width" $origin 300 200 |
    awk '{ c = ($3 == 255 && $4 == 255 && $5 == 255) ? "." : ($3 == 0 && $4 == 0 && $5 == 255) ? "#" : "?"
           row[$2] = row[$2] c }
         END { for (r = 0; r < 200; r++) print row[r] }' >"$1"
}

# e2e_dark_extent W LEFT TOP WIDTH HEIGHT: prints the first and last column (client
# coordinates) of W's rectangle that hold a dark pixel, as text leaves them; nothing if none.
e2e_dark_extent() {
  local width
  width=$(e2e_capture "$1" "$E2E_TMP/window.rgb") || return 1
  e2e_pixels "$E2E_TMP/window.rgb" "$width" "$2" "$3" "$4" "$5" |
    awk -v L="$2" '$3 + $4 + $5 < 300 { c = $1 + L; if (first == "" || c < first) first = c
                                         if (c > last) last = c }
                   END { if (first != "") print first, last }'
}

# Pictures of client areas, kept under a name for comparisons: NAME.rgb (raw RGB) and NAME.width.

# e2e_keep W NAME: keeps the client area of window W as the picture NAME.
e2e_keep() {
  local width
  width=$(e2e_capture "$1" "$E2E_TMP/$2.rgb") || return 1
  echo "$width" >"$E2E_TMP/$2.width"
}

# e2e_keep_settled W NAME ["L T R B"]: keeps the client area of W once two captures a moment apart
# agree, so that its painting has ended; with L T R B, once they differ at most within columns L
# to R and rows T to B, where a caret blinks.
e2e_keep_settled() {
  e2e_wait_until 5 "window $1 has settled" e2e_settles "$@"
}

e2e_settles() {
  e2e_keep "$1" "$2.before" || return 1
  sleep 0.2
  e2e_keep "$1" "$2" || return 1
  cmp -s "$E2E_TMP/$2.before.rgb" "$E2E_TMP/$2.rgb" && return 0
  local difference
  difference=$(e2e_difference "$2.before" "$2")
  [ -n "${3:-}" ] && e2e_differs_within "$difference" "$3" && return 0
  echo "its client area still changes: $difference" >"$E2E_WHY"
  return 1
}

# e2e_difference A B [LEVELS]: compares the kept pictures A and B and prints "same", B's other
# size, or "N pixels differ within columns L to R and rows T to B"; a pixel differs where a colour
# differs by more than LEVELS of 255 (default 0).
e2e_difference() {
  local a=$E2E_TMP/$1 b=$E2E_TMP/$2 levels=${3:-0} wa wb ha hb
  wa=$(<"$a.width")
  wb=$(<"$b.width")
  ha=$(($(stat -c %s "$a.rgb") / 3 / wa))
  hb=$(($(stat -c %s "$b.rgb") / 3 / wb))
  if [ "$wa" != "$wb" ] || [ "$ha" != "$hb" ]; then
    echo "$2 is $wb x $hb pixels, $1 $wa x $ha"
  elif cmp -s "$a.rgb" "$b.rgb"; then
    echo same
  else
    paste -d ' ' <(od -An -v -tu1 -w3 "$a.rgb") <(od -An -v -tu1 -w3 "$b.rgb") |
      awk -v W="$wa" -v L="$levels" '
        function far(p, q) { return p - q > L || q - p > L }
        far($1, $4) || far($2, $5) || far($3, $6) {
          i = NR - 1; x = i % W; y = int(i / W)
          if (!n++) { l = r = x; t = b = y }
          if (x < l) l = x; if (x > r) r = x; if (y < t) t = y; if (y > b) b = y }
        END {
          if (!n) print "same"
          else print n " pixels differ within columns " l " to " r " and rows " t " to " b }'
  fi
}

# e2e_differs_within DIFFERENCE "L T R B": the difference e2e_difference printed lies within
# columns L to R and rows T to B.
e2e_differs_within() {
  local l t r b
  read -r l t r b <<<"$2"
  awk -v l="$l" -v t="$t" -v r="$r" -v b="$b" '
    $2 == "pixels" && $6 >= l && $8 <= r && $11 >= t && $13 <= b { ok = 1 } END { exit !ok }' \
    <<<"$1"
}

# e2e_save_picture NAME: writes the kept picture NAME as a PNG file into E2E_OUT.
e2e_save_picture() {
  local width
  width=$(<"$E2E_TMP/$1.width")
  convert -size "${width}x$(($(stat -c %s "$E2E_TMP/$1.rgb") / 3 / width))" -depth 8 \
    "rgb:$E2E_TMP/$1.rgb" "$E2E_OUT/$E2E_NAME-$1.png" 2>/dev/null || true
}

# The adapter by its name in adapters/, or by its file's path (a backend's own, in its folder).
if [[ $E2E_ADAPTER == */* ]]; then
  # shellcheck disable=SC1090
  source "$E2E_ADAPTER"
else
  # shellcheck source=tests/e2e/adapters/x11-qt.sh
  source "$(dirname "${BASH_SOURCE[0]}")/adapters/$E2E_ADAPTER.sh"
fi

# The functions of the contract (adapters/README.md) that the adapter defines: those of every
# adapter, and those of the words in its E2E_TELLS. A missing one fails the test at once, by its name.
e2e_contract() {
  local functions=(e2e_start_program e2e_running e2e_reap e2e_stop_program e2e_put_back
    e2e_find_window e2e_mapped_windows e2e_is_active e2e_raise e2e_window_rect e2e_client_rect
    e2e_focus_on e2e_is_minimised e2e_minimise e2e_close e2e_move e2e_resize e2e_key e2e_type
    e2e_click e2e_capture e2e_screenshot)
  e2e_tells states && functions+=(e2e_window_state)
  e2e_tells controls && functions+=(e2e_control e2e_window_says e2e_buttons)
  e2e_tells report-reference && functions+=(e2e_expect_report_drawn)
  e2e_tells error-window-reference && functions+=(e2e_expect_error_window_drawn)
  local function missing=()
  for function in "${functions[@]}"; do
    declare -F "$function" >/dev/null || missing+=("$function")
  done
  [ ${#missing[@]} -eq 0 ] || {
    E2E_FAILED=1
    e2e_log "FAILED: the adapter $E2E_ADAPTER does not define ${missing[*]}"
    exit 1
  }
}
# adapters/x11.sh, the part that the X adapters share, serves alone a test that starts its
# program itself (the page's under Orca): no adapter of the contract.
[ "$E2E_ADAPTER" = x11 ] || e2e_contract
