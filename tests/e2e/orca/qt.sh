#!/usr/bin/env bash
# What Orca says of the Qt program, as its user hears it: the window and the focused button at
# the start, every control's name on Tab with each box's whole value, the word under the caret on
# Ctrl+Right and Ctrl+Left to the text's end and back, Ctrl+Down and End in every box, a text read
# by sentences, the error window's and the report's messages once when they appear; the
# program answering all along and ending on Alt+Q with exit code 0. Runs on a display of its own
# (tools/with-xvfb), as Orca takes the keyboard of the whole display.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/orca.sh"
source "$(dirname "$0")/listen.sh"

orca_listen

first_box_holds() { [ "$(e2e_box_texts | head -n 1)" = "$1" ]; }

e2e_start_program
hears 20 "the program starts with" "QG58f1" "Do It push button"

press Tab "the Quit button is" "Quit push button"

# The entry boxes in their tab order with their default values.
for i in "${!BOX_NAMES[@]}"; do
  name=${BOX_NAMES[$i]} value=${BOX_VALUES[$i]}
  # Qt selects a box's text as the Tab enters it.
  press Tab "the box '$name' and its value are" "$name text" "$value selected"
  press Home "Home in '$name' is" "Text unselected" "${value:0:1}"
  press ctrl+Right "Ctrl+Right to the end of '$value' in '$name' is" "$value"
  press ctrl+Left "Ctrl+Left back to the start of '$value' in '$name' is" "$value"
  # A box's one line is its one sentence and paragraph: Ctrl+Down leaves the caret where it is.
  press "ctrl+Down End" "End in '$name' is (the empty end of the text)" "blank"
done

# Words and sentences inside a longer text, to its end and back.
press "Tab Tab Tab" "the focus back in the first box is" "${BOX_NAMES[0]} text"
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
# Say All may go on past the text's end, and a key that stops it is Orca's, not the box's.
orca_wait_quiet 30 2 || e2e_fail "Orca did not end its Say All"
e2e_key ctrl+a
e2e_type 10
e2e_wait_until 5 "the first box holds 10 again" first_box_holds 10

# A faulty entry: the error window's message, once.
next
e2e_enter eXlo abc
e2e_key alt+d
hears "$ORCA_PATIENCE" "the error window says" "Problem is in the low value for the X axis"
said_once "the error window's message" "Problem is in the low value for the X axis"

# The default error report: equal X bounds; its message once.
e2e_activate "$MAIN"
next
e2e_enter eXlo 10
e2e_key alt+d
hears "$ORCA_PATIENCE" "the error report says" "alert Qg58" "Floating point division by zero" "OK push button"
said_once "the report's message" "Floating point division by zero"
e2e_key Return
e2e_wait_until 10 "the main window is active again after the report" e2e_is_active "$MAIN"
e2e_enter eXlo 0

e2e_key alt+q
e2e_expect_exit 0
orca_stop
