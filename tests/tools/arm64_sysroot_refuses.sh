#!/usr/bin/env bash
# tools/arm64-sysroot deletes and refills only folders it made itself: given a folder that holds
# someone's files, or one whose work folder beside it does, it ends with exit code 1 and a message,
# and every file is still there.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "arm64-sysroot test: $*" >&2
  exit 1
}

refuses() {
  local folder=$1 kept=$2
  local said status=0
  said=$(bash "$source/tools/arm64-sysroot" "$folder" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$folder: exit code $status, expected 1 (it said: $said)"
  grep -q "not a folder this command made" <<<"$said" || fail "$folder: no refusal in: $said"
  [ -f "$kept" ] && [ "$(cat "$kept")" = data ] || fail "$kept was changed or deleted"
}

mkdir "$scratch/mine"
echo data >"$scratch/mine/thesis.txt"
refuses "$scratch/mine" "$scratch/mine/thesis.txt"

echo data >"$scratch/file"
refuses "$scratch/file" "$scratch/file"

mkdir -p "$scratch/other.apt"
echo data >"$scratch/other.apt/notes"
refuses "$scratch/other" "$scratch/other.apt/notes"
[ ! -e "$scratch/other" ] || fail "it made $scratch/other although it refused"
echo "arm64-sysroot test: refused all three folders and left their files"
