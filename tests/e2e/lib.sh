# shellcheck shell=bash
# Sourced by every end-to-end test: starts the program on the X display in DISPLAY, finds its
# windows, sends keys and clicks as a user would, and reads the pixels of the screen back.
#
# Environment: QG58 (the program), E2E_REFERENCE (the program that shows the error report and the
# error window with chosen texts), E2E_OUT (folder for logs and failure screenshots), E2E_NAME
# (the test's name, for those files).
set -euo pipefail

: "${E2E_NAME:=$(basename "$0" .sh)}"
QG58X_WHO="e2e $E2E_NAME"
# shellcheck source=tools/x-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/x-display.sh"
: "${E2E_OUT:=$PWD}"
E2E_PID=
E2E_REFERENCE_PID=
E2E_HELPERS=()
E2E_FAILED=
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qg58-e2e.XXXXXX")
rm -f "$E2E_OUT/$E2E_NAME-reference.log"

# Positions in the main window's client area; each box is clicked in its middle.
E2E_PICTURE_LEFT=136
E2E_PICTURE_TOP=12
declare -A E2E_BOX=(
  [eYHi]="64 26" [eYLo]="64 190" [eXlo]="180 226" [eXHi]="396 230"
  [eA]="44 258" [eB]="112 258" [eC]="180 258"
)

e2e_log() { echo "e2e $E2E_NAME: $*" >&2; }

e2e_fail() {
  E2E_FAILED=1
  e2e_log "FAILED: $*"
  local shot="$E2E_OUT/$E2E_NAME-failure.png"
  if import -window root "$shot" 2>/dev/null; then
    e2e_log "screenshot of the display: $shot"
  fi
  [ -s "$E2E_OUT/$E2E_NAME.log" ] && e2e_log "the program's output is in $E2E_OUT/$E2E_NAME.log"
  exit 1
}

e2e_finish() {
  local code=$?
  if [ "$code" -ne 0 ] && [ -z "$E2E_FAILED" ]; then
    e2e_log "FAILED: a command of the test failed (exit code $code)"
    import -window root "$E2E_OUT/$E2E_NAME-failure.png" 2>/dev/null || true
  fi
  e2e_end_reference
  local helper
  for helper in "${E2E_HELPERS[@]}"; do
    kill -TERM "$helper" 2>/dev/null || true
    wait "$helper" 2>/dev/null || true
  done
  qg58x_stop "$E2E_PID"
  rm -rf "$E2E_TMP"
  exit "$code"
}
trap e2e_finish EXIT

if [ -z "${DISPLAY:-}" ]; then
  E2E_FAILED=1
  echo "e2e $E2E_NAME: DISPLAY is not set; these tests need an X display with a window manager:" \
    "run them as tools/with-xvfb ctest -L e2e" >&2
  exit 1
fi
if [ -z "${QG58:-}" ] || [ ! -x "$QG58" ]; then
  E2E_FAILED=1
  echo "e2e $E2E_NAME: the program '${QG58:-}' is not built (QG58 names it)" >&2
  exit 1
fi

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

# e2e_start_program [ARGS...]: starts the program (with ARGS on its command line) and waits until
# its main window is on screen; sets E2E_PID and MAIN.
e2e_start_program() {
  QT_QPA_PLATFORM=xcb "$QG58" "$@" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  e2e_wait_until 20 "the main window QG58f1 is mapped" e2e_shows QG58f1
  MAIN=$(e2e_find_window QG58f1)
}

# e2e_spawn COMMAND...: starts another X client that the test ends itself or leaves to the end.
e2e_spawn() {
  "$@" </dev/null >/dev/null 2>&1 &
  E2E_HELPERS+=($!)
}

e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# Waits until the program has ended and checks its exit code.
e2e_expect_exit() {
  local expected=$1
  e2e_wait_until 10 "the program has ended" eval '! e2e_running'
  local code=0
  wait "$E2E_PID" || code=$?
  E2E_PID=
  [ "$code" -eq "$expected" ] || e2e_fail "the program ended with exit code $code, not $expected"
}

# e2e_find_window TITLE: prints the id of the program's mapped window with this exact title.
e2e_find_window() { e2e_find_window_of "$E2E_PID" "$1"; }

# e2e_find_window_of PID TITLE: the same for the process PID.
e2e_find_window_of() { qg58x_find_window "$@"; }

e2e_shows() { e2e_find_window "$1" >/dev/null; }
e2e_not_shows() { ! e2e_find_window "$1" >/dev/null; }

# Ids of all mapped windows of the program.
e2e_mapped_windows() {
  xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true
}

e2e_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

e2e_activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  e2e_wait_until 5 "window $1 is active" e2e_is_active "$1"
}

e2e_key() { xdotool key "$@"; }

# e2e_click W X Y: one left click at client position X,Y of window W. A second click at the same
# place soon after is a double click.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# e2e_enter BOX TEXT: clicks into an entry box of the main window and replaces its text.
e2e_enter() {
  local box=$1 text=$2
  # shellcheck disable=SC2086
  e2e_click "$MAIN" ${E2E_BOX[$box]}
  e2e_wait_until 5 "the main window is active after a click into $box" e2e_is_active "$MAIN"
  xdotool key ctrl+a BackSpace
  [ -z "$text" ] || xdotool type --delay 30 "$text"
}

# e2e_has_focus_frame BOX: the entry box shows the keyboard focus, a blue top edge where it is
# grey without the focus.
e2e_has_focus_frame() {
  local x y width
  read -r x y <<<"${E2E_BOX[$1]}"
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$width" "$x" $((y - 10)) 1 1 |
    awk '{ exit !($5 > $3 + 60) }'
}

# Prints "x y width height" of the client area of window W on the screen.
e2e_client_geometry() { qg58x_client_geometry "$1"; }

# Prints "x y width height" of window W with its frame, from the client geometry and the
# frame extents the window manager reports.
e2e_outer_geometry() {
  qg58x_frame_extents "$1" >/dev/null ||
    e2e_fail "window $1 has no _NET_FRAME_EXTENTS: is a window manager running?"
  qg58x_outer_geometry "$1" || e2e_fail "the geometry of window $1 could not be read"
}

e2e_expect_outer_geometry() {
  local title=$1 expected=$2 w actual
  w=$(e2e_find_window "$title") || e2e_fail "$title is not mapped"
  # The frame can arrive a little after the window is mapped.
  e2e_wait_until 5 "$title has its frame" eval "xprop -id $w _NET_FRAME_EXTENTS | grep -q ="
  actual=$(e2e_outer_geometry "$w")
  [ "$actual" = "$expected" ] ||
    e2e_fail "$title lies at x y width height = $actual with its frame, not $expected"
}

# e2e_capture W FILE: the client area of W as raw 8-bit RGB; prints its width.
e2e_capture() { qg58x_capture "$1" "$2"; }

# Prints one line "column row red green blue" for every pixel of a rectangle of FILE (raw RGB,
# WIDTH pixels a row).
e2e_pixels() {
  local file=$1 width=$2 left=$3 top=$4 cols=$5 rows=$6
  od -An -v -tu1 -w3 "$file" | awk -v W="$width" -v L="$left" -v T="$top" -v C="$cols" -v R="$rows" '
    { i = NR - 1; x = i % W - L; y = int(i / W) - T
      if (x >= 0 && x < C && y >= 0 && y < R) print x, y, $1, $2, $3 }'
}

# The 80 pixels of the curve that the default entries give, as "column row" lines: column
# Trunc(3.75 k) for the k-th point, the rows rising to the peak at k = 16 and falling again
# symmetrically, then flat on row 180 (the point k = 80 lies at column 300, off the picture).
e2e_default_curve() {
  local rows=(177 175 173 169 163 156 146 135 121 106 89 72 55 41 30 22 20)
  local k row
  for ((k = 0; k < 80; k++)); do
    if ((k <= 16)); then
      row=${rows[k]}
    elif ((k <= 32)); then
      row=${rows[32 - k]}
    elif ((k == 33)); then
      row=178
    elif ((k <= 35)); then
      row=179
    else
      row=180
    fi
    echo $((k * 375 / 100)) "$row"
  done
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

e2e_picture_check() {
  local mode=$1 list=$2 width
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || {
    echo "the main window could not be read" >"$E2E_WHY"
    return 1
  }
  e2e_pixels "$E2E_TMP/main.rgb" "$width" "$E2E_PICTURE_LEFT" "$E2E_PICTURE_TOP" 300 200 |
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

# e2e_keep_settled W NAME: keeps the client area of W once two captures a moment apart agree, so
# that its painting has ended.
e2e_keep_settled() {
  e2e_wait_until 5 "window $1 has settled" e2e_settles "$1" "$2"
}

e2e_settles() {
  e2e_keep "$1" "$2.before" || return 1
  sleep 0.2
  e2e_keep "$1" "$2" || return 1
  cmp -s "$E2E_TMP/$2.before.rgb" "$E2E_TMP/$2.rgb" || {
    echo "its client area still changes" >"$E2E_WHY"
    return 1
  }
}

# e2e_difference A B: compares the kept pictures A and B and prints "same", B's other size, or
# "N pixels differ within columns L to R and rows T to B".
e2e_difference() {
  local a=$E2E_TMP/$1 b=$E2E_TMP/$2 wa wb ha hb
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
      awk -v W="$wa" '
        $1 != $4 || $2 != $5 || $3 != $6 {
          i = NR - 1; x = i % W; y = int(i / W)
          if (!n++) { l = r = x; t = b = y }
          if (x < l) l = x; if (x > r) r = x; if (y < t) t = y; if (y > b) b = y }
        END { print n " pixels differ within columns " l " to " r " and rows " t " to " b }'
  fi
}

# e2e_show_reference TITLE ARGS...: runs the reference program with ARGS and waits until its
# window TITLE is mapped and active; sets REFERENCE to that window's id.
e2e_show_reference() {
  local title=$1
  shift
  [ -n "${E2E_REFERENCE:-}" ] && [ -x "$E2E_REFERENCE" ] ||
    e2e_fail "the reference program '${E2E_REFERENCE:-}' is not built (E2E_REFERENCE names it)"
  QT_QPA_PLATFORM=xcb "$E2E_REFERENCE" "$@" </dev/null >>"$E2E_OUT/$E2E_NAME-reference.log" 2>&1 &
  E2E_REFERENCE_PID=$!
  e2e_wait_until 20 "the reference window $title is mapped" \
    eval 'e2e_find_window_of "$E2E_REFERENCE_PID" "$title" >/dev/null'
  REFERENCE=$(e2e_find_window_of "$E2E_REFERENCE_PID" "$title")
  e2e_wait_until 5 "the reference window $title is active" e2e_is_active "$REFERENCE"
}

e2e_end_reference() {
  [ -n "$E2E_REFERENCE_PID" ] || return 0
  kill -TERM "$E2E_REFERENCE_PID" 2>/dev/null || true
  wait "$E2E_REFERENCE_PID" 2>/dev/null || true
  E2E_REFERENCE_PID=
}

# e2e_reference_same PICTURE TITLE ARGS...: the reference window TITLE, shown with ARGS, looks
# exactly like the kept PICTURE. Both must be taken in the same state: active, and enabled.
e2e_reference_same() {
  local picture=$1 title=$2
  shift 2
  e2e_show_reference "$title" "$@"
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
  e2e_end_reference
}

# e2e_save_picture NAME: writes the kept picture NAME as a PNG file into E2E_OUT.
e2e_save_picture() {
  local width
  width=$(<"$E2E_TMP/$1.width")
  convert -size "${width}x$(($(stat -c %s "$E2E_TMP/$1.rgb") / 3 / width))" -depth 8 \
    "rgb:$E2E_TMP/$1.rgb" "$E2E_OUT/$E2E_NAME-$1.png" 2>/dev/null || true
}

# e2e_reference_differs PICTURE WITHIN TITLE ARGS...: the reference window TITLE, shown with
# ARGS, differs from the kept PICTURE once it has settled. WITHIN "L T R B" asks for the same size
# and differences only within columns L to R and rows T to B, where the texts stand; WITHIN "any"
# takes any difference, another size too.
e2e_reference_differs() {
  local picture=$1 within=$2 title=$3
  shift 3
  e2e_show_reference "$title" "$@"
  e2e_keep_settled "$REFERENCE" reference
  e2e_end_reference
  local difference
  difference=$(e2e_difference "$picture" reference)
  [ "$difference" != same ] ||
    e2e_fail "the reference window ($*) looks exactly like $picture: the comparison tells no texts apart"
  e2e_log "the reference window ($*) against $picture: $difference"
  [ "$within" = any ] && return 0
  local l t r b
  read -r l t r b <<<"$within"
  awk -v l="$l" -v t="$t" -v r="$r" -v b="$b" '
    $2 == "pixels" && $6 >= l && $8 <= r && $11 >= t && $13 <= b { ok = 1 } END { exit !ok }' \
    <<<"$difference" ||
    e2e_fail "the reference window ($*) differs from $picture other than in columns $l to $r, rows $t to $b: $difference"
}
