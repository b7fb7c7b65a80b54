#!/usr/bin/env bash
# Without a display, or with one that cannot be opened, the program ends with exit code 1 and one
# line on standard error that names the display; when Qt fails to start for another reason, that
# one line gives Qt's reason.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

# A display number no server listens on: no socket of that number exists.
unused=
for ((n = 900; n < 1000; n++)); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { unused=$n; break; }
done
[ -n "$unused" ] || e2e_fail "no free display number between 900 and 999"

# expect_refusal WHAT EXPECTED_LINE ENV...: the program, run with ENV, ends with 1 and this line.
expect_refusal() {
  local what=$1 expected=$2
  shift 2
  local code=0
  timeout 30 env "$@" "$QG58" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
  [ "$code" -eq 1 ] || e2e_fail "$what: exit code $code, not 1; standard error: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: the program wrote to standard output: $(cat "$E2E_TMP/out")"
  local err
  err=$(<"$E2E_TMP/err")
  [ "$err" = "$expected" ] || e2e_fail "$what: standard error is '$err', not the one line '$expected'"
}

program=$(basename "$QG58")
expect_refusal "no DISPLAY" "$program: cannot open the display: DISPLAY is not set" -u DISPLAY
expect_refusal "an empty DISPLAY" "$program: cannot open the display: DISPLAY is not set" DISPLAY=
expect_refusal "a display no server answers" "$program: cannot open the display \":$unused\"" \
  DISPLAY=":$unused"
expect_refusal "a display no server answers, on the xcb platform named" \
  "$program: cannot open the display \":$unused\"" DISPLAY=":$unused" QT_QPA_PLATFORM=xcb

# A platform plugin Qt does not have is no display failing: the one line gives Qt's own reason.
code=0
timeout 30 env QT_QPA_PLATFORM=no-such-platform "$QG58" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" -eq 1 ] || e2e_fail "an unknown Qt platform: exit code $code, not 1"
err=$(<"$E2E_TMP/err")
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "an unknown Qt platform: not one line: '$err'"
[[ "$err" == "$program: "* && "$err" != *"display"* && "$err" == *"platform plugin"* ]] ||
  e2e_fail "an unknown Qt platform: the line '$err' does not give Qt's reason"
