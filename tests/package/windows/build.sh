#!/usr/bin/env bash
# tools/package-windows.sh builds the installer and the zip of this version under build/, prints
# their paths, and writes nothing beside the checkout.
set -euo pipefail
fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}
msi=$QG58_SOURCE/build/qg58-$QG58_VERSION-x64.msi
zip=$QG58_SOURCE/build/qg58-$QG58_VERSION-win64.zip
parent=$(dirname "$QG58_SOURCE")
marker=$(mktemp "${TMPDIR:-/tmp}/qg58-package-windows.XXXXXX")
trap 'rm -f "$marker"' EXIT
rm -f "$msi" "$zip"

printed=$(bash "$QG58_SOURCE/tools/package-windows.sh") || fail "tools/package-windows.sh failed"
[ "$printed" = "$(printf '%s\n' "$msi" "$zip")" ] ||
  fail "tools/package-windows.sh printed
$printed
and not $msi and $zip"
for package in "$msi" "$zip"; do
  [ -s "$package" ] || fail "there is no $package"
done
# What the build would leave there by mistake: packages, build folders, the program, anything named
# for this version of qg58. Other tests' temporary folders may appear there meanwhile when the
# checkout lies in the temporary folder.
beside=$(find "$parent" -mindepth 1 -maxdepth 1 -newer "$marker" ! -path "$QG58_SOURCE" \
  \( -name "qg58[_-]$QG58_VERSION*" -o -name 'qg58.exe' -o -name '*.msi' -o -name '*.zip' \
  -o -name 'build*' \) -print)
[ -z "$beside" ] || fail "the package build wrote beside the checkout: $beside"
echo "package test: $msi ($(stat -c %s "$msi") bytes) and $zip ($(stat -c %s "$zip") bytes) built"
