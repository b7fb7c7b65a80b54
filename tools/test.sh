#!/usr/bin/env bash
# Builds every configuration (optimised, ASan+UBSan, libFuzzer) and runs every test, the window
# tests on a virtual X display of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
qg58_install_missing "${qg58_build_packages[@]}" "${qg58_test_packages[@]}" "${qg58_package_packages[@]}" \
  "${qg58_package_test_packages[@]}"

tools/check-format
for preset in default asan fuzz; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
tools/with-xvfb ctest --preset default
tools/with-xvfb ctest --preset asan
ctest --preset fuzz
