#!/usr/bin/env bash
# What Orca says of the Qt program, as its user hears it: the window and the focused button at
# the start, every control's name on Tab with each box's whole value, the word under the caret on
# Ctrl+Right and Ctrl+Left to the text's end and back, Ctrl+Down and End in every box, a text read
# by sentences, the error window's message once when it appears and the report's message; the
# program answering all along and ending on Alt+Q with exit code 0. Runs on a display of its own (tools/with-xvfb), as Orca
# takes the keyboard of the whole display.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/orca.sh"

listening=$E2E_OUT/$E2E_NAME-orca
rm -rf "$listening"
mkdir -p "$listening"
orca_start "$listening" "$E2E_TMP/run" || e2e_fail "Orca did not start (its logs are in $listening)"
for ((i = ${#ORCA_PIDS[@]} - 1; i >= 0; i--)); do E2E_HELPERS+=("${ORCA_PIDS[$i]}"); done
e2e_log "what Orca says is written into $ORCA_SAID"

# hears SECONDS WHAT UTTERANCE...: Orca says each UTTERANCE after the mark, or the test fails.
mark=0
hears() {
  local seconds=$1 what=$2
  shift 2
  orca_wait_said "$seconds" "$mark" "$@" || e2e_fail "Orca did not say what $what"
}
next() { mark=$(orca_mark); }
# press KEYS WHAT UTTERANCE...: presses the keys (a word of chords) and waits until Orca has said
# each UTTERANCE of them before the next keys, as a user listens before going on.
press() {
  local keys=$1
  shift
  next
  # shellcheck disable=SC2086
  orca_keys $keys
  hears 10 "$@"
}

e2e_start_program
hears 20 "the program starts with" "QG58f1" "Do It push button"

press Tab "the Quit button is" "Quit push button"

# The entry boxes in their tab order with their default values.
names=("high value of the Y axis" "low value of the Y axis" "low value of the X axis"
  "high value of the X axis" "A, the height of the bell" "B, the position of the bell's centre"
  "C, the lift of the bell")
values=(10 0 0 10 8 2 1)
for i in "${!names[@]}"; do
  name=${names[$i]} value=${values[$i]}
  # Qt selects a box's text as the Tab enters it.
  press Tab "the box '$name' and its value are" "$name text" "$value selected"
  press Home "Home in '$name' is" "Text unselected" "${value:0:1}"
  press ctrl+Right "Ctrl+Right to the end of '$value' in '$name' is" "$value"
  press ctrl+Left "Ctrl+Left back to the start of '$value' in '$name' is" "$value"
  # A box's one line is its one sentence and paragraph: Ctrl+Down leaves the caret where it is.
  press "ctrl+Down End" "End in '$name' is (the empty end of the text)" "blank"
done

# Words and sentences inside a longer text, to its end and back.
press "Tab Tab Tab" "the focus back in the first box is" "${names[0]} text"
e2e_type "12 345"
press Home "Home is" "1"
press ctrl+Right "the first word is" "12"
press ctrl+Right "the last word, to the text's end, is" "345"
press ctrl+Left "the last word again is" "345"
press ctrl+Left "the first word again is" "12"
press "ctrl+Down End" "End is" "blank"
# Orca's Say All (the keypad's plus) reads a text by sentences, to its end.
e2e_type ". Ab 5"
press Home "Home is" "1"
press KP_Add "Say All reads, sentence by sentence," "12 345" "Ab 5"
e2e_key ctrl+a
e2e_type 10

# A faulty entry: the error window's message, once.
next
e2e_enter eXlo abc
e2e_key alt+d
hears 10 "the error window says" "Problem is in the low value for the X axis"
# What comes next shows that Orca has said all it had to say of the error window.
e2e_activate "$MAIN"
e2e_enter eXlo 0
e2e_type 1
said=$(orca_count "$mark" "Problem is in the low value for the X axis")
[ "$said" -eq 1 ] || e2e_fail "Orca said the error window's message $said times:"$'\n'"$(orca_said_since "$mark")"

# The default error report: equal X bounds.
next
e2e_enter eXlo 10
e2e_key alt+d
hears 10 "the error report says" "Floating point division by zero"
e2e_key Return
e2e_wait_until 10 "the main window is active again after the report" e2e_is_active "$MAIN"
e2e_enter eXlo 0

e2e_key alt+q
e2e_expect_exit 0
orca_stop
