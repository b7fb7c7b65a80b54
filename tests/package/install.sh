#!/usr/bin/env bash
# apt-get installs the package; the installed /usr/bin/qg58 shows in the desktop's menu with its
# icon, draws the default curve after "&Do It" on the test display and quits with exit code 0;
# apt-get purge then leaves none of the package's files behind, and the packages that this install
# pulled in for it are purged too, so that the machine has the packages it had before; what another
# apt process installs meanwhile stays. Needs root; without it the test is skipped (exit code 77),
# and so it is when qg58 is installed already, which it would remove.
source "$(dirname "$0")/lib.sh"
source "$QG58_SOURCE/tools/deps.sh"
package_require_deb

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: SKIPPED: installing the package with apt-get needs root" >&2
  exit 77
fi
if dpkg-query -W -f='${Status}' qg58 2>/dev/null | grep -q 'install ok installed'; then
  echo "package test: SKIPPED: qg58 is installed on this machine already, and the test would purge it" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qg58-install.XXXXXX")
# apt-get ARGS, its output in the file $work/NAME.log, shown when it fails:
#   apt_get NAME ARGS...
apt_get() {
  qg58_apt_get_logged "$work/$1.log" "${@:2}" || package_fail "apt-get ${*:2} failed"
}
# The packages this test's install brought in, qg58 and what it pulled in, as apt-get listed them.
brought_in() {
  [ -f "$work/install.log" ] || return 0
  awk '/^The following NEW packages will be installed:/ { inside = 1; next }
    inside && /^ / { for (i = 1; i <= NF; i++) print $i; next } { inside = 0 }' "$work/install.log" |
    package_sort
}
# Those of them that are installed now.
still_installed() {
  local name
  for name in $(brought_in); do
    if dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null | grep -q '^.i'; then echo "$name"; fi
  done
}
# Purges them; everything else on the machine stays, whatever another apt process installed
# meanwhile too.
undo_install() {
  local installed others
  installed=$(still_installed)
  [ -n "$installed" ] || return 0
  # A package installed meanwhile that needs one of them would go too: then they all stay.
  others=$(qg58_apt_get -s purge $installed 2>&1 | awk '$1 == "Purg" { print $2 }' | package_sort |
    comm -23 - <(echo "$installed"))
  [ -z "$others" ] || package_fail "purging what came with qg58 would remove $others too, which" \
    "came meanwhile; these stay installed: $installed"
  apt_get purge purge $installed
}
finish() {
  (undo_install)
  rm -rf "$work"
}
trap finish EXIT

apt_get install install "$PACKAGE_DEB"
brought_in | grep -x qg58 >/dev/null ||
  package_fail "apt-get did not list qg58 among the packages it installs: $(brought_in)"
dpkg-query -W -f='${Status} ${Version}' qg58 | grep -qx "install ok installed $QG58_VERSION" ||
  package_fail "apt-get did not install qg58 $QG58_VERSION"
owned=$(dpkg -L qg58)
owned_files=$(while read -r path; do if [ -f "$path" ]; then echo "$path"; fi; done <<<"$owned" | package_sort)
[ "$owned_files" = "$(package_expected_files)" ] ||
  package_fail "dpkg says the package installed these files:
$owned_files"

# In the menu: the desktop entry where the desktop looks for it, and its icon in a folder of the
# hicolor theme that the theme's index names with the icon's size.
desktop=/usr/share/applications/qg58.desktop
said=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$said" ] ||
  package_fail "desktop-file-validate $desktop: $said"
icon=$(sed -n 's/^Icon=//p' "$desktop")
index=/usr/share/icons/hicolor/index.theme
for size in 32 48 64 128 256; do
  folder=${size}x$size/apps
  [ -f "/usr/share/icons/hicolor/$folder/$icon.png" ] || package_fail "no $folder/$icon.png in hicolor"
  if [ -f "$index" ]; then
    awk -v folder="[$folder]" -v size="$size" '
      $0 == folder { inside = 1; next } /^\[/ { inside = 0 } inside && $0 == "Size=" size { found = 1 }
      END { exit !found }' "$index" || package_fail "hicolor's index.theme names no $folder of size $size"
  fi
done

# The installed program, worked by the end-to-end tests' own scripts.
e2e=$QG58_SOURCE/tests/e2e
run_e2e() {
  local name=$1
  shift
  QG58=/usr/bin/qg58 E2E_OUT=$PWD E2E_NAME=installed-$name bash "$e2e/$1" "${@:2}" ||
    package_fail "the installed program: $name (logs and screenshots in $PWD)"
}
run_e2e draws_the_default_curve_after_alt_d draw.sh alt+d
run_e2e quits_with_exit_code_0_after_alt_q quit.sh alt+q

apt_get purge-qg58 purge qg58
! dpkg-query -W -f='${Status}' qg58 2>/dev/null | grep -q installed ||
  package_fail "qg58 is still known to dpkg after apt-get purge: $(dpkg-query -W -f='${Status}' qg58)"
left=$(while read -r path; do
  [ "$path" != /. ] && [ -e "$path" ] || continue
  # A folder stays when another package owns it too (/usr/share/icons/hicolor/32x32/apps, ...).
  [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  echo "$path"
done <<<"$owned")
[ -z "$left" ] || package_fail "apt-get purge left these of the package's paths:
$left"
undo_install
left=$(still_installed)
[ -z "$left" ] || package_fail "these packages that came with qg58 are still installed: $left"
echo "package test: installed, ran, purged"
