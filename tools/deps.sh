# Sourced by the run and test commands: the Debian packages each needs, and their installer. Each
# backend's are in its folder (platform/forms/NAME/Packages.sh): its own lists, and what the test
# command needs of it added to qg58_test_command_packages.
qg58_test_command_packages=()
for qg58_backend_packages in "$(dirname "${BASH_SOURCE[0]}")"/../platform/forms/*/Packages.sh; do
  # shellcheck source=platform/forms/qt/Packages.sh
  source "$qg58_backend_packages"
done
unset qg58_backend_packages

# A virtual display with a window manager and the tools that work it.
qg58_display_packages=(xvfb xauth openbox xdotool x11-utils imagemagick)
# Everything the default and asan presets build: the program, its tests, the probe and the
# benchmarks, and MPFR, which the exponential's tests and qg58-exp-check hold it against.
qg58_build_packages=("${qg58_program_packages[@]}" nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libmpfr-dev)
# The window managers of the desktops people use, which the end-to-end tests run the program under
# besides openbox: Xfce's, GNOME's classic one, GNOME's and KDE's.
qg58_window_manager_packages=(xfwm4 metacity mutter kwin-x11)
# What the test command needs besides: the fuzz preset's clang, the format check, the end-to-end
# tests' display, tools and window managers, the accessibility bus with its Python client, and the
# screen reader Orca with its speech server and synthesiser.
qg58_test_packages=(git clang libclang-rt-14-dev clang-format "${qg58_display_packages[@]}" wmctrl
  "${qg58_window_manager_packages[@]}" locales dbus dbus-x11 at-spi2-core python3-pyatspi orca
  speech-dispatcher espeak-ng)
# The end-to-end tests under a Wayland compositor: weston, Qt's wayland platform, and the Python
# that works them.
qg58_test_packages+=(weston qt6-wayland python3)
# The aarch64 cross build: the cross compiler, the emulator its tests run in, and GoogleTest's
# sources, built there for the target.
qg58_cross_packages=(g++-aarch64-linux-gnu qemu-user googletest)
# Everything the test command installs: the builds', the tests', the cross build's and each
# backend's.
qg58_test_command_packages=("${qg58_build_packages[@]}" "${qg58_test_packages[@]}"
  "${qg58_cross_packages[@]}" "${qg58_test_command_packages[@]}")
# apt-get as every installer of the tree runs it: without questions, with output for a log rather
# than a terminal, and waiting for the package lock while another apt or dpkg holds it (on a
# machine just started, the daily upgrade holds it for minutes) instead of failing at once.
qg58_apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=1800 "$@"
}

# apt-get ARGS, its output onto standard error as it comes and into the file LOG. On failure the
# last lines of that output are shown again, under the line that says what failed.
qg58_apt_get_logged() {
  local log=$1
  shift
  local -
  set -o pipefail
  qg58_apt_get "$@" 2>&1 | tee "$log" >&2 && return 0
  echo "qg58: apt-get $* failed; the end of its output:" >&2
  tail -n 20 "$log" | sed 's/^/  /' >&2
  return 1
}

# Installs those of the named packages that are missing; as another user than root, names them
# and fails.
qg58_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "qg58: these Debian packages are missing: ${missing[*]}" >&2
    echo "qg58: run this command as root (or install them with: sudo apt-get install ${missing[*]})" >&2
    return 1
  fi
  echo "qg58: installing the missing Debian packages ${missing[*]} and what they need" >&2
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/qg58-apt.XXXXXX")
  local code=0
  qg58_apt_get_logged "$log" update && qg58_apt_get_logged "$log" install "${missing[@]}" || code=$?
  rm -f "$log"
  [ "$code" -eq 0 ] || echo "qg58: the packages ${missing[*]} could not be installed" >&2
  return "$code"
}
