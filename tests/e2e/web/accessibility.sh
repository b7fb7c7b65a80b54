#!/usr/bin/env bash
# What the browser gives assistive technology (its accessibility tree): the page titled "Qg58",
# the main window with its named buttons and boxes, each box named and described by its hint, the
# picture named with a description of what it holds after each command; the hidden error window
# is not in the tree, and after a faulty entry it is an alert dialog with the message in its
# label. The error report is an alert dialog too, with its message.
E2E_ADAPTER=web
source "$(dirname "$0")/../lib.sh"

# tree_holds LINE...: the tree holds each of these "role|name|description" lines.
tree_holds() {
  local lines line
  lines=$(web_accessibility) || return 1
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$lines" || {
      echo "no '$line' in the tree:" $'\n'"$(grep -v '^InlineTextBox|' <<<"$lines")" >"$E2E_WHY"
      return 1
    }
  done
}

picture() { echo "image|Curve picture|The curves drawn so far: $1 inside the picture"; }

box() { echo "textbox|$1|$1"; }

e2e_start_program
e2e_wait_until 10 "the main window, its buttons, boxes and picture are in the tree" tree_holds \
  "RootWebArea|Qg58|" "dialog|QG58f1|" "button|Do It|" "button|Quit|" \
  "$(box "high value of the Y axis")" "$(box "low value of the Y axis")" \
  "$(box "low value of the X axis")" "$(box "high value of the X axis")" \
  "$(box "A, the height of the bell")" "$(box "B, the position of the bell's centre")" \
  "$(box "C, the lift of the bell")" "$(picture "0 curves with 0 points")"
web_accessibility | grep -q 'QG58ErrMsgF' && e2e_fail "the hidden error window is in the tree"

# The default curve has 81 points; the last lies at column 300, right of the picture. The same
# curve drawn again sets no new pixel: the count stays.
e2e_activate "$MAIN"
e2e_key alt+d
e2e_wait_until 10 "the picture's description counts the default curve" tree_holds \
  "$(picture "1 curve with 80 points")"
e2e_key alt+d
e2e_wait_until 10 "the picture's description counts the second curve, on the same pixels" \
  tree_holds "$(picture "2 curves with 80 points")"

e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
e2e_wait_until 10 "the error window is an alert with the message in its label" tree_holds \
  "alertdialog|QG58ErrMsgF|" "StaticText|Problem is in the low value for the X axis|" \
  "$(picture "2 curves with 80 points")"

e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
e2e_wait_until 10 "the error report is an alert with its message" tree_holds \
  "alertdialog|Qg58|" "StaticText|Floating point division by zero.|" "button|OK|"
