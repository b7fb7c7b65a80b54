#!/usr/bin/env bash
# What the user types into an entry box stands in that box and in no other: each box, clicked and
# typed into, holds its new text and the focus, the others keep theirs; Tab moves the focus along
# the tab order, from "&Do It" through "&Quit" to the boxes, and typing goes where the focus is.
# Needs an adapter that tells the controls.
source "$(dirname "$0")/lib.sh"
e2e_tells controls || e2e_fail "the adapter $E2E_ADAPTER does not tell the controls' texts and focus"

# A text for each box from eYHi to eC, with the characters an entry may hold.
declare -A TYPED=([eYHi]="12.5" [eYLo]="-3" [eXlo]="  .5e1 " [eXHi]="1e+2" [eA]="abc"
  [eB]="+4" [eC]="1,5")

expect_texts() {
  local expected=$1 actual
  actual=$(e2e_box_texts | paste -sd '|')
  [ "$actual" = "$expected" ] || e2e_fail "after $2 the boxes eYHi to eC hold '$actual', not '$expected'"
}

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"

texts=(10 0 0 10 8 2 1)
for i in "${!E2E_BOXES[@]}"; do
  box=${E2E_BOXES[i]}
  e2e_enter "$box" "${TYPED[$box]}"
  texts[i]=${TYPED[$box]}
  e2e_wait_until 5 "$box has the focus after a click into it" e2e_focus_on "$box"
  expect_texts "$(IFS='|'; echo "${texts[*]}")" "typing '${TYPED[$box]}' into $box"
done

# From eC, Tab goes round to "&Do It", "&Quit" and eYHi.
e2e_key Tab
e2e_wait_until 5 "Tab from eC moves the focus to \"&Do It\"" e2e_focus_on buDoIt
e2e_key Tab
e2e_wait_until 5 "Tab moves the focus on to \"&Quit\"" e2e_focus_on buQuit
e2e_key Tab
e2e_wait_until 5 "Tab moves the focus on to eYHi" e2e_focus_on eYHi
e2e_key End 7
texts[0]=${TYPED[eYHi]}7
e2e_wait_until 5 "the digit typed after Tab stands in eYHi" \
  eval '[ "$(e2e_box_texts | paste -sd "|")" = "$(IFS="|"; echo "${texts[*]}")" ]'
