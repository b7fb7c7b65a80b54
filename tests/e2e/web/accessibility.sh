#!/usr/bin/env bash
# What the browser gives assistive technology (its accessibility tree): the page titled "Qg58",
# the main window with its named buttons and boxes, each box named and described by its hint, the
# picture named with a description of what it holds after each command; the hidden error window
# is not in the tree, and after a faulty entry it is a dialog named by its caption and described
# by its message and then its memo, each a sentence of its own, which nothing else in the tree
# repeats; its memo is named by the message, its close box by "Close". The error report is a
# dialog whose OK is described by its message, which nothing else repeats either. (Neither is an
# alert dialog, whose appearance Chromium tells twice besides.) The page's one live region is
# its status line, there from the start and empty until "&Quit", and then it tells "qg58 has
# ended.": the windows are no live regions.
E2E_ADAPTER=web
source "$(dirname "$0")/../lib.sh"

MESSAGE="Problem is in the low value for the X axis"
MEMO="There's a non- number in one of the edit boxes. This message will go away as soon as you"
MEMO+=" change the contents of an edit box."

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

# told_once TEXT: one node of the tree alone, besides the text nodes that show it, has TEXT in
# its name or description.
told_once() {
  local count
  count=$(web_accessibility | grep -vE '^(StaticText|InlineTextBox)\|' | grep -cF -- "$1") || true
  [ "$count" = 1 ] || e2e_fail "the tree tells '$1' $count times, not once"
}

# live_is LINE: the page's live regions are this one, "role|politeness|text".
live_is() {
  local regions
  regions=$(web_live) || return 1
  [ "$regions" = "$1" ] && return 0
  echo "the live regions are '${regions//$'\n'/; }', not '$1'" >"$E2E_WHY"
  return 1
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
live_is "status|polite|" || e2e_fail "at start: $(e2e_why)"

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
e2e_wait_until 10 "the error window is a dialog described by its message and its memo" \
  tree_holds "dialog|QG58ErrMsgF|$MESSAGE. $MEMO" "StaticText|$MESSAGE|" \
  "textbox|$MESSAGE|" "button|Close|" "$(picture "2 curves with 80 points")"
told_once "$MESSAGE. $MEMO"
live_is "status|polite|" || e2e_fail "with the error window up: $(e2e_why)"

e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
e2e_wait_until 10 "the error report is a dialog whose OK is described by its message" \
  tree_holds "dialog|Qg58|" "StaticText|Floating point division by zero.|" \
  "button|OK|Floating point division by zero."
told_once "Floating point division by zero."
live_is "status|polite|" || e2e_fail "with the error report up: $(e2e_why)"

e2e_key Return
e2e_wait_until 5 "the error report has gone" e2e_not_shows Qg58
e2e_activate "$MAIN"
e2e_key alt+q
e2e_wait_until 10 "the program has ended" e2e_reap
e2e_wait_until 5 "the status line tells the end" live_is "status|polite|qg58 has ended."
