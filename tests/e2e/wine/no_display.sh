#!/usr/bin/env bash
# Without a display qg58.exe cannot make a window: it ends with exit code 1 and says so in one line
# on standard error, and writes nothing to standard output.
source "$(dirname "$0")/lib.sh"

code=0
timeout 60 env -u DISPLAY "$E2E_WINE_RUN" "$E2E_WINE_PREFIX" "$QG58" </dev/null \
  >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
err=$(<"$E2E_TMP/err")
[ "$code" -eq 1 ] || e2e_fail "exit code $code, not 1; standard error: $err"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "the program wrote to standard output: $(cat "$E2E_TMP/out")"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "standard error is not one line: '$err'"
[[ "${err,,}" == *display* || "${err,,}" == *window* ]] ||
  e2e_fail "the line '$err' does not say that no window can be made"
