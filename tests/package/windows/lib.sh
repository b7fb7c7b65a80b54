# shellcheck shell=bash
# Sourced by the tests of the Windows packages that tools/package-windows.sh builds: the X side of
# the end-to-end tests (waiting, failing with a screenshot, finding windows), Wine in a prefix, and
# the packages' names.
#
# Environment: QG58_SOURCE (the checkout), QG58_VERSION (the project's version), WINE_PREFIX (the
# prefix the test runs Wine in), E2E_OUT and E2E_NAME as for the end-to-end tests. QG58 is the
# program the packages hold, as the package build made it.
QG58_PACKAGE_BUILD=$QG58_SOURCE/build/windows-package
QG58=$QG58_PACKAGE_BUILD/app/qg58.exe
# The X part alone, which the X adapters share: the Qt program's adapter starts a session and an
# accessibility bus for it as it is sourced, which a test that goes on under tools/wine-prefix
# would leave running.
E2E_ADAPTER=x11
# shellcheck source=tests/e2e/lib.sh
source "$QG58_SOURCE/tests/e2e/lib.sh"

PACKAGE_MSI=$QG58_SOURCE/build/qg58-$QG58_VERSION-x64.msi
PACKAGE_ZIP=$QG58_SOURCE/build/qg58-$QG58_VERSION-win64.zip
# The folder the installer is made in: the program and its icon under the names the WiX source
# gives them.
PACKAGE_MSI_FILES=$QG58_PACKAGE_BUILD/app/msi-files

wine_run() { "$QG58_SOURCE/tools/wine-run" "$WINE_PREFIX" "$@"; }

# package_in_prefix ARGS: runs the test script again under tools/wine-prefix, which makes
# WINE_PREFIX when it is missing and keeps a Wine server of its own up for the test; the script
# calls it with its own arguments and goes on only once it runs there.
package_in_prefix() {
  [ "${1:-}" = --in-prefix ] && return
  trap - EXIT
  rm -rf "$E2E_TMP"
  exec "$QG58_SOURCE/tools/wine-prefix" "$WINE_PREFIX" bash "$0" --in-prefix
}

package_require() {
  local file
  for file in "$@"; do
    [ -f "$file" ] || e2e_fail "there is no $file: tools/package-windows.sh did not make it"
  done
}

# package_main_window: the id of a mapped main window of qg58, whichever process shows it.
package_main_window() {
  local ids
  ids=$(qg58x_search --all --onlyvisible --name '^QG58f1$') || return 1
  [ -n "$ids" ] || return 1
  head -n 1 <<<"$ids"
}

# package_quit_main_window WINDOW: Alt+Q in the main window, as a user ends the program.
package_quit_main_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  e2e_wait_until 5 "the main window is active" e2e_is_active "$1"
  xdotool key alt+q
}
