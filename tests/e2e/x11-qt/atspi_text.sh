#!/usr/bin/env bash
# What a screen reader asks of an entry box's text over AT-SPI: in every box, for several texts,
# the character, word, sentence and line at, before and after every offset up to the text's end
# answered within a second, as pieces of the text, and the text attributes' run covering the
# whole text; then the program still ends on Alt+Q.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  # A session bus of its own, which ends with the test, carries the accessibility bus.
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || e2e_fail "$launcher is not installed (Debian package at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  e2e_fail "the Python AT-SPI client is not installed (Debian package python3-pyatspi)"
e2e_spawn "$launcher" --launch-immediately

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program

ask() { /usr/bin/python3 "$(dirname "$0")/atspi_text.py" "$E2E_PID" "" 1 10 abc "1.5e3 x"; }
answered=$E2E_TMP/answers
boxes_listed() {
  local code=0
  ask >"$answered" 2>&1 || code=$?
  [ "$code" -ne 2 ]
}
e2e_wait_until 20 "the entry boxes are on the accessibility bus" boxes_listed
tail -n 1 "$answered" >&2
grep -q ': 0 faults$' "$answered" || e2e_fail "the boxes' texts answer wrongly:"$'\n'"$(cat "$answered")"
grep -q '^7 boxes' "$answered" || e2e_fail "not the seven entry boxes: $(tail -n 1 "$answered")"

e2e_activate "$MAIN"
e2e_key alt+q
e2e_expect_exit 0
