#!/usr/bin/env bash
# What Orca says of the page, as its user hears it in a browser's window: the controls' names on
# Tab with each box's value, the error report's message once, the error window's message once when
# it appears, the message standing apart from the explanation, and the page's end announced after
# Alt+Q. Chromium shows the page in a window of the display with its accessibility on, as a
# screen reader's user has it. Runs on a display of its own (tools/with-xvfb), as Orca takes the
# keyboard of the whole display.
#   page.sh PAGE   PAGE is the one-file page, qg58.html
page=$1
E2E_ADAPTER=x11
# The program is the browser that shows the page.
QG58=$(command -v chromium || true)
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/orca.sh"
source "$(dirname "$0")/listen.sh"
[ -f "$page" ] || e2e_fail "there is no page $page (tools/web.sh builds it)"

orca_listen

# A browser of the test's own, its window filling most of the screen (as root, Chromium starts
# only without its sandbox).
"$QG58" --no-sandbox --force-renderer-accessibility --user-data-dir="$E2E_TMP/chromium" \
  --no-first-run --no-default-browser-check --disable-gpu --window-position=0,0 \
  --window-size=1000,740 "file://$page" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
E2E_PID=$!
hears_with 30 "the page says when it has loaded" "Finished loading Qg58"
# Orca reads the page, then the control with the focus.
orca_wait_quiet 30 2 || e2e_fail "Orca did not stop reading the page"

next
press Tab "the Quit button is" "Quit push button"
for i in "${!BOX_NAMES[@]}"; do
  name=${BOX_NAMES[$i]} value=${BOX_VALUES[$i]}
  press Tab "the box '$name' and its value are" "$name entry $value selected"
done
press Tab "the Do It button is" "Do It push button"

# Equal X bounds: the error report, read once, and Enter on its OK button.
press "Tab Tab Tab Tab" "the focus in the low X box is" "${BOX_NAMES[2]} entry 0 selected"
e2e_type 10
press_for alt+d "the error report says" "Floating point division by zero"
said_once "the report's message" "Floating point division by zero"
press Return "the focus back in the low X box after the report is" "${BOX_NAMES[2]} entry 10"

# A faulty entry: the error window, its message read once, apart from the explanation.
orca_keys ctrl+a
e2e_type abc
press_for alt+d "the error window says" "Problem is in the low value for the X axis"
said_once "the error window's message" "Problem is in the low value for the X axis"
run_together=$(orca_count_with "$mark" "X axisThere")
[ "$run_together" -eq 0 ] ||
  e2e_fail "Orca read the error window's message and explanation as one word:"$'\n'"$(orca_said_since "$mark")"

# The end, from the main window, which F6 activates.
next
orca_keys F6
orca_wait_quiet 20 2 || e2e_fail "Orca did not stop speaking after F6"
press_for alt+q "the page says at its end" "qg58 has ended."
# The browser keeps nothing of the test's; it goes before the session bus it is on.
{ kill -KILL "$E2E_PID" && wait "$E2E_PID"; } 2>/dev/null || true
E2E_PID=
orca_stop
