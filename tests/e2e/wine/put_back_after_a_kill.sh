#!/usr/bin/env bash
# A test that ctest ends by force at its timeout ends without its EXIT trap, so the settings it
# made in the prefix stay there; the next test in the prefix puts them back before it starts.
# Here the first test sets a value of its own and is killed, and the second is only begun.
source "$(dirname "$0")/../lib.sh"

key='HKCU\Software\qg58\e2e'
name=SettingOfAKilledTest
# Whatever happens, this test's own end takes the value away again.
WINE_SET_BEFORE+=("$key"$'\t'"$name"$'\t'REG_SZ$'\t')

scenario=$(dirname "$0")/../lib.sh
E2E_NAME=$E2E_NAME-killed bash -c 'source "$1"; wine_set "$2" "$3" REG_SZ left-behind
  kill -KILL $$' _ "$scenario" "$key" "$name" || true
left=$(wine_get "$key" "$name")
[ "$left" = left-behind ] ||
  e2e_fail "the killed test's setting reads '$left', not 'left-behind': it was not made"

E2E_NAME=$E2E_NAME-next bash -c 'source "$1"' _ "$scenario" 2>"$E2E_TMP/next.err" ||
  e2e_fail "the next test did not begin: $(cat "$E2E_TMP/next.err")"
after=$(wine_get "$key" "$name")
[ -z "$after" ] || e2e_fail "after the next test began, $key\\$name still reads '$after'"
grep -q "ended by force" "$E2E_TMP/next.err" ||
  e2e_fail "the next test did not say what it put back: $(cat "$E2E_TMP/next.err")"
e2e_log "the killed test's setting was put back by the next test"
