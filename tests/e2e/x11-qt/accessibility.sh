#!/usr/bin/env bash
# What a screen reader reads over AT-SPI: the main window with its named buttons and boxes, the
# picture with a name and a description of what it holds after each command, and after a faulty
# entry the error window as an alert with the message in its label.
# The adapter starts the accessibility bus for the test and the program on it.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

tree() {
  AT_SPI_BUS_ADDRESS=$QT_BUS /usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "$E2E_PID" 2>/dev/null
}

# tree_holds LINE...: the program's tree holds each of these lines (indentation left out).
tree_holds() {
  local lines line
  lines=$(tree | sed 's/^ *//') || {
    echo "the program is not on the accessibility bus" >"$E2E_WHY"
    return 1
  }
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$lines" || {
      echo "no '$line' in the tree:" $'\n'"$lines" >"$E2E_WHY"
      return 1
    }
  done
}

picture() { echo "filler|Curve picture|The curves drawn so far: $1 inside the picture"; }

e2e_start_program
e2e_wait_until 20 "the main window, its buttons, boxes and picture are in the tree" tree_holds \
  "filler|QG58f1|" "push button|Do It|" "push button|Quit|" \
  "text|high value of the Y axis|high value of the Y axis" \
  "text|low value of the Y axis|low value of the Y axis" \
  "text|low value of the X axis|low value of the X axis" \
  "text|high value of the X axis|high value of the X axis" \
  "text|A, the height of the bell|A, the height of the bell" \
  "text|B, the position of the bell's centre|B, the position of the bell's centre" \
  "text|C, the lift of the bell|C, the lift of the bell" \
  "$(picture "0 curves with 0 points")"

# The default curve has 81 points; the last lies at column 300, right of the picture. The same
# curve drawn again sets no new pixel: the count stays.
e2e_activate "$MAIN"
e2e_key alt+d
e2e_wait_until 10 "the picture's description counts the default curve" tree_holds \
  "$(picture "1 curve with 80 points")"
e2e_key alt+d
e2e_wait_until 10 "the picture's description counts the second curve, on the same pixels" tree_holds \
  "$(picture "2 curves with 80 points")"

e2e_enter eXlo abc
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
e2e_wait_until 10 "the error window is an alert with the message in its label" tree_holds \
  "alert|QG58ErrMsgF|" "label|Problem is in the low value for the X axis|" \
  "$(picture "2 curves with 80 points")"
