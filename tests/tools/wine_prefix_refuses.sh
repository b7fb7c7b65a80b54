#!/usr/bin/env bash
# tools/wine-prefix makes a prefix only in a folder that is empty, missing or its own: given one
# that holds someone's files, or a file, it ends with exit code 2 and a message before Wine runs,
# and every file is still there. tools/wine-run refuses a prefix that does not exist, which Wine
# would otherwise make on the spot.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "wine-prefix test: $*" >&2
  exit 1
}

refuses() {
  local folder=$1 kept=$2
  local said status=0
  said=$(bash "$source/tools/wine-prefix" "$folder" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "$folder: exit code $status, expected 2 (it said: $said)"
  grep -q "not a prefix this command made" <<<"$said" || fail "$folder: no refusal in: $said"
  [ -f "$kept" ] && [ "$(cat "$kept")" = data ] || fail "$kept was changed or deleted"
}

mkdir "$scratch/mine"
echo data >"$scratch/mine/thesis.txt"
refuses "$scratch/mine" "$scratch/mine/thesis.txt"

echo data >"$scratch/file"
refuses "$scratch/file" "$scratch/file"

status=0
said=$(bash "$source/tools/wine-run" "$scratch/missing" cmd /c exit 0 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "wine-run on a missing prefix: exit code $status, expected 2 ($said)"
grep -q "no Wine prefix at" <<<"$said" || fail "wine-run on a missing prefix said: $said"
[ ! -e "$scratch/missing" ] || fail "wine-run made $scratch/missing"
echo "wine-prefix test: refused both folders and left their files; wine-run refused the missing prefix"
