#!/usr/bin/env bash
# The zip holds qg58.exe, its licence and a text on how to start it, with Windows line ends; the
# program, unpacked into an empty folder, starts there and ends with exit code 0, and the folder
# holds nothing more afterwards. In the Wine prefix WINE_PREFIX, made when it is missing, with a
# server of its own for the test.
source "$(dirname "$0")/lib.sh"
package_in_prefix "$@"
package_require "$PACKAGE_ZIP"

# Unpacked by another reader than the one that packed it.
folder=$E2E_TMP/unpacked
mkdir "$folder"
python3 -m zipfile -e "$PACKAGE_ZIP" "$folder" || e2e_fail "$PACKAGE_ZIP does not unpack"
contents=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
[ "$contents" = "$(printf '%s\n' LICENSE.txt README.txt qg58.exe)" ] ||
  e2e_fail "the zip holds
$contents
and not LICENSE.txt, README.txt and qg58.exe alone"
cmp -s "$folder/qg58.exe" "$QG58" || e2e_fail "the zip's qg58.exe is not the program the build made"
for text in LICENSE.txt README.txt; do
  ! grep -q $'[^\r]$' "$folder/$text" || e2e_fail "$text has lines that do not end in CR LF"
done
grep -qF "qg58 $QG58_VERSION for 64-bit Windows" "$folder/README.txt" ||
  e2e_fail "README.txt does not name the version $QG58_VERSION"
grep -qF 'Permission is hereby granted, free of charge' "$folder/LICENSE.txt" ||
  e2e_fail "LICENSE.txt is not the licence"

xdotool mousemove 1020 760
(cd "$folder" && exec "$QG58_SOURCE/tools/wine-run" "$WINE_PREFIX" ./qg58.exe) </dev/null \
  >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
E2E_PID=$!
e2e_wait_until 30 "the unpacked program shows its main window QG58f1" e2e_shows QG58f1
package_quit_main_window "$(e2e_find_window QG58f1)"
e2e_expect_exit 0
after=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
[ "$after" = "$contents" ] || e2e_fail "the program wrote into its folder: $after"
e2e_log "unpacked into an empty folder, started there and ended with exit code 0"
