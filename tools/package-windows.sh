#!/usr/bin/env bash
# Builds the Windows packages of the program and prints their paths, the installer's first:
# build/qg58-VERSION-x64.msi, which installs qg58.exe for all users with a Start-menu shortcut,
# and build/qg58-VERSION-win64.zip, the program with its licence and a text on how to start it.
# Installs what the build needs when it is missing. The program is built alone, optimised, in
# build/windows-package/ (preset windows-package); nothing is written beside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/deps.sh
source tools/deps.sh
qg58_install_missing "${qg58_windows_package_packages[@]}"

cmake --preset windows-package >/dev/null
cmake --build --preset windows-package >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-package/CMakeCache.txt)
made=()
for package in "qg58-$version-x64.msi" "qg58-$version-win64.zip"; do
  if [ ! -f "build/windows-package/app/$package" ]; then
    echo "package-windows.sh: the build made no build/windows-package/app/$package" >&2
    exit 1
  fi
  cp "build/windows-package/app/$package" "build/$package"
  made+=("$PWD/build/$package")
done
printf '%s\n' "${made[@]}"
