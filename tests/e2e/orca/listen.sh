# shellcheck shell=bash
# The steps of the tests that listen to Orca, sourced after ../lib.sh and orca.sh.
#   orca_listen           starts Orca (orca_start) with its files in E2E_OUT, NAME-orca, and
#                         leaves it to the test's end to stop
#   next                  sets the mark after what Orca has said so far
#   hears SECONDS WHAT UTTERANCE...    Orca says each UTTERANCE after the mark, or the test fails
#                         saying that Orca did not say WHAT
#   hears_with SECONDS WHAT TEXT...    the same for utterances that hold each TEXT: Orca says a
#                         window's caption, its role and its text at once
#   press KEYS WHAT UTTERANCE...  presses the keys (a word of chords) after setting the mark and
#                         waits until Orca has said each UTTERANCE of them, as a user listens
#                         before going on
#   press_for KEYS WHAT TEXT...   the same with utterances that hold each TEXT
#   said_once WHAT TEXT   once Orca has said all it had to say, it said TEXT after the mark in one
#                         utterance alone
#   BOX_NAMES, BOX_VALUES  the entry boxes' names as Orca says them, in their tab order, and their
#                         values at the start
# shellcheck disable=SC2034 # for the tests that source it
BOX_NAMES=("high value of the Y axis" "low value of the Y axis" "low value of the X axis"
  "high value of the X axis" "A, the height of the bell" "B, the position of the bell's centre"
  "C, the lift of the bell")
# shellcheck disable=SC2034
BOX_VALUES=(10 0 0 10 8 2 1)
# How long a step waits for Orca to say what it must: on a machine loaded by the other tests,
# Orca and the program's key events through the accessibility bus take many seconds now and then.
ORCA_PATIENCE=30

orca_listen() {
  local folder=$E2E_OUT/$E2E_NAME-orca i
  rm -rf "$folder"
  mkdir -p "$folder"
  orca_start "$folder" "$E2E_TMP/run" || e2e_fail "Orca did not start (its logs are in $folder)"
  for ((i = ${#ORCA_PIDS[@]} - 1; i >= 0; i--)); do E2E_HELPERS+=("${ORCA_PIDS[$i]}"); done
  e2e_log "what Orca says is written into $ORCA_SAID"
  mark=0
}

next() { mark=$(orca_mark); }

hears() {
  local seconds=$1 what=$2
  shift 2
  orca_wait_said "$seconds" "$mark" "$@" || e2e_fail "Orca did not say what $what"
}

hears_with() {
  local seconds=$1 what=$2
  shift 2
  orca_wait_said_with "$seconds" "$mark" "$@" || e2e_fail "Orca did not say what $what"
}

press() {
  local keys=$1
  shift
  next
  # shellcheck disable=SC2086
  orca_keys $keys
  hears "$ORCA_PATIENCE" "$@"
}

press_for() {
  local keys=$1
  shift
  next
  # shellcheck disable=SC2086
  orca_keys $keys
  hears_with "$ORCA_PATIENCE" "$@"
}

said_once() {
  orca_wait_quiet 20 2 || e2e_fail "Orca did not stop speaking after $1"
  local count
  count=$(orca_count_with "$mark" "$2")
  [ "$count" -eq 1 ] ||
    e2e_fail "Orca said $1 in $count utterances:"$'\n'"$(orca_said_since "$mark")"
}
