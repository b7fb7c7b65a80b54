#!/usr/bin/env bash
# The commands the window tests record the picture for (tests/app/picture), typed into the
# real program: after each "&Do It" as many pixels are drawn as in the recording, the error window
# shows the recorded message when there is one, and at the end the picture is, pixel for pixel,
# the recorded one. Needs an adapter that tells the windows' states and the controls' texts.
source "$(dirname "$0")/lib.sh"
e2e_tells states && e2e_tells controls ||
  e2e_fail "the adapter $E2E_ADAPTER does not tell the windows' states and the controls' texts"
recorded=$E2E_ROOT/tests/app/picture

# One line a command: its number, then the boxes and texts it types, tab-separated; and one line a
# command of the recorded answers: the drawn pixels and the error window's message, if any.
python3 - "$recorded/commands.jsonl" "$recorded/recorded.txt" "$E2E_TMP" <<'PY'
import json, sys
commands, answers, out = sys.argv[1:]
with open(commands) as f, open(out + "/commands", "w") as c:
    for n, line in enumerate(f, 1):
        fields = [str(n)]
        for box, text in json.loads(line).items():
            fields += [box, text]
        print("\t".join(fields), file=c)
with open(answers) as f, open(out + "/answers", "w") as a, open(out + "/expected", "w") as p:
    for line in f:
        if line.startswith("{"):
            answer = json.loads(line)
            print(f'{answer["drawn"]}\t{answer.get("errMsg", "")}', file=a)
        else:
            p.write(line)
PY
[ "$(wc -l <"$E2E_TMP/commands")" -eq "$(wc -l <"$E2E_TMP/answers")" ] ||
  e2e_fail "the recording has not one answer for each command"

drawn_is() {
  e2e_picture_rows "$E2E_TMP/picture" || return 1
  local drawn
  drawn=$(tr -d '.\n' <"$E2E_TMP/picture" | wc -c)
  [ "$drawn" -eq "$1" ] || {
    echo "$drawn pixels are drawn" >"$E2E_WHY"
    return 1
  }
}

error_window_shows() {
  local visible
  visible=$(e2e_window_state QG58ErrMsgF visible) || return 1
  if [ -z "$1" ]; then
    [ "$visible" = 0 ] || {
      echo "the error window shows" >"$E2E_WHY"
      return 1
    }
    return 0
  fi
  [ "$visible" = 1 ] || {
    echo "the error window is hidden" >"$E2E_WHY"
    return 1
  }
  e2e_window_says QG58ErrMsgF "$1" || {
    echo "the error window does not show '$1'" >"$E2E_WHY"
    return 1
  }
}

e2e_start_program
e2e_wait_until 5 "the main window is active" e2e_is_active "$MAIN"
exec 3<"$E2E_TMP/answers"
while IFS=$'\t' read -r -a fields; do
  number=${fields[0]}
  what="command $number (${fields[*]:1})"
  for ((i = 1; i < ${#fields[@]}; i += 2)); do
    e2e_enter "${fields[i]}" "${fields[i + 1]}"
  done
  IFS=$'\t' read -r drawn message <&3
  e2e_key alt+d
  e2e_wait_until 5 "the error window's state after $what is the recorded one${message:+ ($message)}" \
    error_window_shows "$message"
  e2e_wait_until 5 "$drawn pixels are drawn after $what" drawn_is "$drawn"
done <"$E2E_TMP/commands"

e2e_picture_rows "$E2E_TMP/picture"
if ! cmp -s "$E2E_TMP/picture" "$E2E_TMP/expected"; then
  cp "$E2E_TMP/picture" "$E2E_OUT/$E2E_NAME-picture.txt"
  e2e_fail "the picture differs from the recording in $(diff "$E2E_TMP/picture" "$E2E_TMP/expected" |
    grep -c '^<') rows (ours: $E2E_OUT/$E2E_NAME-picture.txt)"
fi
