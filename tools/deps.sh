# Sourced by the run and test commands: installs the Debian packages that are missing.
qg58_build_packages=(cmake g++ make qt6-base-dev libgl-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  fonts-dejavu-core)
qg58_test_packages=(git clang libclang-rt-14-dev libbenchmark-dev clang-format xvfb xauth openbox xdotool
  wmctrl x11-utils imagemagick locales)
# The aarch64 cross build: the cross compiler, the emulator its tests run in, and GoogleTest's
# sources, built there for the target.
qg58_cross_packages=(g++-aarch64-linux-gnu qemu-user googletest)
# The whole program for aarch64: Debian's arm64 packages unpacked by tools/arm64-sysroot.
qg58_arm64_packages=(libqt6widgets6 libqt6test6 qt6-qpa-plugins qt6-base-dev)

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
  echo "qg58: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
}
