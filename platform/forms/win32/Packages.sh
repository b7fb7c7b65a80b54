# shellcheck shell=bash
# shellcheck disable=SC2034 # the lists are for the commands that source tools/deps.sh
# The Win32 backend's Debian packages, for tools/deps.sh.
# The Windows cross build: mingw-w64's compiler, Wine to run its tests in, with the fonts its
# programs draw with, and GoogleTest's sources, built there for the target.
qg58_windows_packages=(g++-mingw-w64-x86-64 wine wine64 fonts-wine googletest)
# The Windows packages (tools/package-windows.sh): the cross build of the program alone, the
# machine's own compiler for the icon converter it runs, and wixl for the installer.
qg58_windows_package_packages=(cmake make g++ g++-mingw-w64-x86-64 wixl)
# Their tests read the installer's tables with msiinfo.
qg58_windows_package_test_packages=(msitools)
qg58_test_command_packages+=("${qg58_windows_packages[@]}" "${qg58_windows_package_packages[@]}"
  "${qg58_windows_package_test_packages[@]}")
