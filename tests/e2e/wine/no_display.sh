#!/usr/bin/env bash
# Without a display qg58.exe cannot make a window: it ends with exit code 1 and says so in one line
# on standard error, and writes nothing to standard output.
#   no_display.sh PREFIX
# In a Wine prefix of its own, PREFIX, made by tools/wine-prefix at the first run and kept, with a
# Wine server of its own that tools/wine-prefix starts and ends: for some seconds after a program
# started without a display, a Wine server makes no window for the next program, which would fail
# whichever test ran after this one under the server that the other tests share.
if [ "${1:-}" != --in-prefix ]; then
  exec "$(dirname "$0")/../../../tools/wine-prefix" "$1" bash "$0" --in-prefix "$1"
fi
E2E_WINE_PREFIX=$2
E2E_ADAPTER=wine
source "$(dirname "$0")/../lib.sh"

code=0
timeout 60 env -u DISPLAY "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$QG58" </dev/null \
  >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
err=$(<"$E2E_TMP/err")
[ "$code" -eq 1 ] || e2e_fail "exit code $code, not 1; standard error: $err"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "the program wrote to standard output: $(cat "$E2E_TMP/out")"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "standard error is not one line: '$err'"
[[ "${err,,}" == *display* || "${err,,}" == *window* ]] ||
  e2e_fail "the line '$err' does not say that no window can be made"
