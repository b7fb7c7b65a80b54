#!/usr/bin/env bash
# decimal_separator.sh LANGUAGE SEPARATOR OTHER: in a browser of LANGUAGE, whose numbers have the
# decimal SEPARATOR, "1<SEPARATOR>5" as B is a number: "&Do It" draws the default curve moved
# left by half a unit, which is the default curve's table with each point's row taken from the
# point four steps of 0.125 on, and no error window shows. "0<OTHER>5" as B is no number there:
# the error window names B and nothing more is drawn.
E2E_ADAPTER=web
E2E_WEB_LANG=$1
separator=$2
other=$3
source "$(dirname "$0")/../lib.sh"

# The points lie at x = 0, 0.125, ... and so at the default curve's columns. x - 1.5 at one
# point is exactly x - 2 at the point four on, so its row is the default curve's row there; the
# last four, whose points four on lie past x = 10, have the flat tail's row 180.
e2e_default_curve | awk '{ column[NR] = $1; row[NR] = $2 }
  END { for (i = 1; i <= NR; i++) print column[i], (i + 4 <= NR ? row[i + 4] : 180) }' \
  >"$E2E_TMP/moved"
if [ "$(head -1 "$E2E_TMP/moved")" != "0 163" ] || ! grep -qx "45 20" "$E2E_TMP/moved"; then
  e2e_fail "the moved curve's table does not start at 0,163 with its peak at 45,20"
fi

e2e_start_program
e2e_enter eB "1${separator}5"
e2e_key alt+d
e2e_wait_until 5 "B \"1${separator}5\" draws the curve moved left by half a unit" \
  e2e_picture_is "$E2E_TMP/moved"
e2e_not_shows QG58ErrMsgF || e2e_fail "\"1${separator}5\" is no number in $E2E_WEB_LANG"

e2e_enter eB "0${other}5"
e2e_key alt+d
e2e_wait_until 5 "\"0${other}5\" as B shows the error window" e2e_shows QG58ErrMsgF
text=$(e2e_control QG58ErrMsgF text laErr) || e2e_fail "$(e2e_why)"
[ "$text" = "Problem is in the value for the second constant" ] ||
  e2e_fail "the error window says '$text' for \"0${other}5\" as B"
# The error window lies over the picture until the main window is in front.
e2e_activate "$MAIN"
e2e_picture_is "$E2E_TMP/moved" || e2e_fail "\"0${other}5\" as B drew: $(e2e_why)"
