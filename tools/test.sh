#!/usr/bin/env bash
# Builds every configuration (optimised, ASan+UBSan, libFuzzer, the software extended type, the
# aarch64 and the Windows cross builds of the whole program) and runs every test, the window tests
# on a virtual X display of their own, the aarch64 tests under qemu-user and the Windows tests
# under Wine on a virtual display too, with the Windows installer and zip.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
qg58_install_missing "${qg58_build_packages[@]}" "${qg58_test_packages[@]}" \
  "${qg58_package_packages[@]}" "${qg58_package_test_packages[@]}" "${qg58_cross_packages[@]}" \
  "${qg58_windows_packages[@]}" "${qg58_windows_package_packages[@]}" \
  "${qg58_windows_package_test_packages[@]}"

tools/check-format
tools/arm64-sysroot
# The Windows build's own Wine prefix, made before the build.
tools/wine-prefix build/windows/wineprefix
# aarch64-gui builds and runs every test of aarch64, the arithmetic's and plotting core's, too.
for preset in default asan fuzz soft aarch64-gui windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
tools/with-xvfb ctest --preset default
tools/with-xvfb ctest --preset asan
ctest --preset fuzz
tools/with-xvfb ctest --preset soft
ctest --preset aarch64-gui
# In the build's own Wine prefix, with one Wine server for all the tests.
tools/with-xvfb tools/wine-prefix build/windows/wineprefix ctest --preset windows
