#!/usr/bin/env bash
# error_window.sh [in-a-page]: a faulty X low shows the error window at its place, in front and
# active, with the message that names the entry from column 40 of its label and the four lines of
# its memo, and draws nothing. Editing other boxes, plotting again and moving the focus into eYHi
# with the keyboard leave it showing; typing into eYHi, a click into eYHi, its close box and
# Alt+F4 each hide it and leave the program running with the main window. Shown again, it stands
# where it was closed. Where the system tells more: the error window is its foreground window and
# holds the keyboard focus itself, the message stands in its label at 40,112 and the memo at its
# place, disabled; hidden, the activation is back with the main window; and a second faulty entry
# while it lies behind the main window or is minimised changes its message but neither brings it
# to the front nor restores it. Where the system draws a reference error window, it is that one,
# pixel for pixel. In a page (in-a-page) windows have no Alt+F4, which is the browser's, and
# cannot be minimised: those steps are left out.
source "$(dirname "$0")/lib.sh"
where=${1:-}

X_LOW="Problem is in the low value for the X axis"
MEMO=("There's a non- number in one of the edit boxes." ""
  "This message will go away as soon as you" "change the contents of an edit box.")

# error_says TEXT: the error window is visible with TEXT in its label (states, controls).
error_says() {
  e2e_state_is QG58ErrMsgF visible 1 || {
    echo "the error window is hidden" >"$E2E_WHY"
    return 1
  }
  local text
  text=$(e2e_control QG58ErrMsgF text laErr) || return 1
  [ "$text" = "$1" ] || {
    echo "its label shows '$text', not '$1'" >"$E2E_WHY"
    return 1
  }
}

# eC_holds TEXT: eC holds TEXT; when not, says whether the error window is in front, where keys
# for the main window then go (states, controls).
eC_holds() {
  local text
  text=$(e2e_control QG58f1 text eC) || return 1
  [ "$text" = "$1" ] && return 0
  if [ "$(e2e_window_state QG58ErrMsgF foreground)" = 1 ]; then
    echo "eC holds '$text', and the error window is in front: a second faulty entry brought it there" >"$E2E_WHY"
  else
    echo "eC holds '$text'" >"$E2E_WHY"
  fi
  return 1
}

expect_message_shown() {
  local w extent first
  w=$(e2e_find_window QG58ErrMsgF)
  e2e_wait_until 5 "the error window's label shows text" eval \
    "extent=\$(e2e_dark_extent $w $(e2e_scaled 30 108 320 22)) && [ -n \"\$extent\" ]"
  read -r first _ <<<"$extent"
  ((first >= 40 && first <= 44)) || e2e_fail "the message starts at column $first, not at 40"
  if e2e_can "states controls" "the error window's foreground, own focus, message, memo and their places"; then
    e2e_wait_until 5 "the error window shows the message for X low" error_says "$X_LOW"
    local facts foreground focus memo_place memo_text label_place memo_expected
    facts=$(e2e_window_state QG58ErrMsgF foreground focus) || e2e_fail "$(e2e_why)"
    { read -r foreground; read -r focus; } <<<"$facts"
    [ "$foreground" = 1 ] || e2e_fail "the error window is not the foreground window"
    # None of its controls takes the focus: the window itself has it, and keys go to it.
    [ "$focus" = 1 ] || e2e_fail "the error window is active without the focus"
    facts=$(e2e_control QG58ErrMsgF place Memo1 laErr) || e2e_fail "$(e2e_why)"
    { read -r memo_place; read -r label_place; } <<<"$facts"
    memo=$(e2e_scaled 52 16 245 73)
    [ "$memo_place" = "$memo" ] || e2e_fail "the memo stands at $memo_place, not at $memo"
    memo_text=$(e2e_control QG58ErrMsgF text Memo1)
    # e2e_control joins the lines by \r\n.
    memo_expected=$(printf '%s\\r\\n' "${MEMO[@]}")
    memo_expected=${memo_expected%\\r\\n}
    [ "${memo_text%\\r\\n}" = "$memo_expected" ] ||
      e2e_fail "the memo holds '$memo_text', not '$memo_expected'"
    [ "$(e2e_control QG58ErrMsgF enabled Memo1)" = 0 ] || e2e_fail "the memo is enabled"
    label=$(e2e_scaled 40 112)
    [ "$(cut -d' ' -f1-2 <<<"$label_place")" = "$label" ] ||
      e2e_fail "the message stands at $label_place, not at $label"
  fi
  if e2e_can error-window-reference "the error window pixel for pixel against the system's"; then
    e2e_keep_settled "$w" error
    e2e_expect_error_window_drawn error "$X_LOW" "${MEMO[@]}"
  fi
}

expect_hidden_after() {
  local what=$1
  e2e_wait_until 5 "the error window is hidden after $what" e2e_not_shows QG58ErrMsgF
  e2e_running || e2e_fail "the program ended after $what"
  e2e_shows QG58f1 || e2e_fail "the main window disappeared after $what"
  if e2e_can states "the main window in front and the error window not visible after $what"; then
    e2e_wait_until 5 "the main window is the foreground window after $what" \
      e2e_state_is QG58f1 foreground 1
    [ "$(e2e_window_state QG58ErrMsgF visible)" = 0 ] || e2e_fail "the error window is visible after $what"
  fi
}

show_error_window() {
  e2e_key alt+d
  e2e_wait_until 5 "the error window is mapped" e2e_shows QG58ErrMsgF
}

e2e_start_program
touch "$E2E_TMP/none"
e2e_default_curve >"$E2E_TMP/default"

e2e_enter eXlo abc
show_error_window
e2e_expect_rect QG58ErrMsgF "$E2E_ERROR_RECT"
err=$(e2e_find_window QG58ErrMsgF)
e2e_wait_until 5 "the error window is active" e2e_is_active "$err"
expect_message_shown

# Tab order from eXlo back to eYHi: eYLo, then eYHi. Reaching it by the keyboard is no click;
# typing into it is a change.
e2e_activate "$MAIN"
e2e_picture_is "$E2E_TMP/none" || e2e_fail "a faulty entry drew: $(e2e_why)"
e2e_key shift+Tab shift+Tab
e2e_wait_until 5 "eYHi has the focus" e2e_focus_on eYHi
e2e_shows QG58ErrMsgF || e2e_fail "moving the focus into eYHi with the keyboard hid the error window"
e2e_key End 0
expect_hidden_after "typing into eYHi"
e2e_key BackSpace

show_error_window
e2e_click_on eYHi
expect_hidden_after "a click into eYHi"
# A hint that the mouse brings up over eYHi can lie over the picture for a moment; a curve drawn
# would stay.
e2e_wait_until 5 "the picture is white after the faulty entries" e2e_picture_is "$E2E_TMP/none"

show_error_window
e2e_enter eXHi 10
e2e_enter eXlo 0
e2e_key alt+d
e2e_wait_until 5 "the corrected entry draws the default curve" e2e_picture_is "$E2E_TMP/default"
e2e_shows QG58ErrMsgF || e2e_fail "editing eXlo and eXHi and plotting hid the error window"

e2e_close "$(e2e_find_window QG58ErrMsgF)"
expect_hidden_after "its close box"

# Shown again, it stands where it was closed.
e2e_enter eXlo abc
show_error_window
e2e_expect_rect QG58ErrMsgF "$E2E_ERROR_RECT"
err=$(e2e_find_window QG58ErrMsgF)
e2e_move "$err" 300 400
e2e_wait_until 5 "the error window has moved" eval '! e2e_rect_is "$err" "$E2E_ERROR_RECT"'
moved=$(e2e_window_rect "$err")
e2e_close "$err"
expect_hidden_after "its close box, the second time"
e2e_key alt+d
e2e_wait_until 5 "the error window is mapped again" e2e_shows QG58ErrMsgF
e2e_expect_rect QG58ErrMsgF "$moved"

if e2e_can "states controls" "a faulty entry behind the main window changing only the message"; then
  # Behind the main window, a second faulty entry changes only its message.
  e2e_activate "$MAIN"
  e2e_wait_until 5 "the main window is the foreground window" e2e_state_is QG58f1 foreground 1
  e2e_enter eXlo 0
  e2e_enter eC xyz
  e2e_key alt+d
  e2e_wait_until 5 "the error window shows the message for C" \
    error_says "Problem is in the value for the third constant"
  # A key typed next reaches eC once the program has handled the plot and whatever it asked of
  # the system then: had it brought the error window to the front, the key would go there.
  e2e_key End 1
  e2e_wait_until 5 "the key typed after the second faulty entry reaches eC" eC_holds xyz1
  e2e_state_is QG58f1 foreground 1 ||
    e2e_fail "a second faulty entry brought the error window to the front"
  e2e_state_is QG58ErrMsgF rect "$moved" || e2e_fail "a second faulty entry moved the error window"
fi

if [ "$where" != in-a-page ]; then
  e2e_activate "$(e2e_find_window QG58ErrMsgF)"
  e2e_key alt+F4
  expect_hidden_after "Alt+F4 on it"

  if e2e_can "states controls" "a faulty entry leaving the minimised error window minimised"; then
    # Minimised, it stays so when a further faulty entry changes its message.
    show_error_window
    err=$(e2e_find_window QG58ErrMsgF)
    e2e_minimise "$err"
    e2e_wait_until 5 "the error window is minimised" e2e_is_minimised "$err"
    e2e_activate "$MAIN"
    e2e_enter eC 1
    e2e_enter eB xyz
    e2e_key alt+d
    e2e_wait_until 5 "the error window shows the message for B" \
      error_says "Problem is in the value for the second constant"
    e2e_is_minimised "$err" || e2e_fail "a faulty entry restored the minimised error window"
    e2e_state_is QG58f1 foreground 1 ||
      e2e_fail "a faulty entry took the activation from the main window to the minimised error window"
  fi
fi
