# shellcheck shell=bash
# shellcheck disable=SC2034 # the lists are for the commands that source tools/deps.sh
# The Qt backend's Debian packages, for tools/deps.sh.
# The program alone (the program preset): compiler, CMake, Qt 6 Widgets with its X11 platform
# plugin, and the font its windows are drawn for.
qg58_program_packages=(cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core)
# What the Debian package's build needs (debian/control's Build-Depends and build-essential), and
# the checks of the package in the test command.
qg58_package_packages=(build-essential debhelper cmake qt6-base-dev)
qg58_package_test_packages=(lintian appstream desktop-file-utils)
# The whole program for aarch64: Debian's arm64 packages unpacked by tools/arm64-sysroot.
qg58_arm64_packages=(libqt6widgets6 libqt6test6 qt6-qpa-plugins qt6-base-dev)
qg58_test_command_packages+=("${qg58_package_packages[@]}" "${qg58_package_test_packages[@]}")
