#!/usr/bin/env bash
# paced_input_test.sh REQUESTS EXPECTED COMMAND...: the probe started by COMMAND, fed the first
# lines of REQUESTS one at a time with a pause before each (its input an empty pipe at the start
# and between the lines), answers each as EXPECTED's lines have it and ends with exit code 0.
set -euo pipefail
requests=$1
expected=$2
shift 2
lines=8
got=$(head -n "$lines" "$requests" | while IFS= read -r line; do
  sleep 0.3
  printf '%s\n' "$line"
done | "$@") || {
  echo "the probe and its input ended with exit code $? (141: the probe ended before its input)" >&2
  exit 1
}
want=$(head -n "$lines" "$expected")
if [ "$got" != "$want" ]; then
  echo "the probe fed line by line answered:" >&2
  printf '%s\n' "$got" >&2
  echo "where the recorded answers are:" >&2
  printf '%s\n' "$want" >&2
  exit 1
fi
