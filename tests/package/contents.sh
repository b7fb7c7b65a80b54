#!/usr/bin/env bash
# The package holds exactly the program's files: what cmake --install installs from the build,
# byte for byte, and Debian's copyright and changelog. Its desktop entry and metainfo validate, and
# they name the program, the icon and each other as installed.
source "$(dirname "$0")/lib.sh"
package_require_deb

work=$(mktemp -d "${TMPDIR:-/tmp}/qg58-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
deb=$work/deb
installed=$work/cmake
dpkg-deb -x "$PACKAGE_DEB" "$deb"
DESTDIR=$installed cmake --install "$QG58_BUILD" --prefix /usr >/dev/null

files() { (cd "$1" && find . -type f -printf '/%P\n' | package_sort); }

actual=$(files "$deb")
[ "$actual" = "$(package_expected_files)" ] || package_fail "the package holds these files:
$actual
not these:
$(package_expected_files)"

# cmake --install gives the same files; the manual page is compressed in the package.
from_cmake=$(files "$installed")
expected_from_cmake=$(package_expected_files | grep -v '^/usr/share/doc/' | sed 's/\.1\.gz$/.1/')
[ "$from_cmake" = "$expected_from_cmake" ] || package_fail "cmake --install installs these files:
$from_cmake
not the package's:
$expected_from_cmake"
while read -r file; do
  case $file in
    /usr/bin/*) [ -x "$deb$file" ] && [ "$(head -c 4 "$deb$file" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] ||
      package_fail "the package's $file is no executable ELF file" ;;
    *.1) cmp -s <(zcat "$deb$file.gz") "$installed$file" ||
      package_fail "the package's manual page is not the one cmake --install installs" ;;
    *) cmp -s "$deb$file" "$installed$file" ||
      package_fail "the package's $file is not the one cmake --install installs" ;;
  esac
done <<<"$from_cmake"

desktop=$deb/usr/share/applications/qg58.desktop
metainfo=$deb/usr/share/metainfo/org.qg58.qg58.metainfo.xml
said=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$said" ] ||
  package_fail "desktop-file-validate: $said"
appstreamcli validate --no-net --strict --pedantic "$metainfo" >"$work/appstream" 2>&1 || {
  cat "$work/appstream" >&2
  package_fail "appstreamcli does not accept the metainfo"
}

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = qg58 ] && [ -x "$deb/usr/bin/$(entry Exec)" ] ||
  package_fail "the desktop entry starts '$(entry Exec)', not the package's /usr/bin/qg58"
for size in 32 48 64 128 256; do
  [ -f "$deb/usr/share/icons/hicolor/${size}x$size/apps/$(entry Icon).png" ] ||
    package_fail "the desktop entry's icon '$(entry Icon)' has no ${size}x$size PNG in hicolor"
done

tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo"; }
[ "$(tag id)" = org.qg58.qg58 ] || package_fail "the metainfo's id is '$(tag id)'"
[ "$(tag launchable)" = qg58.desktop ] ||
  package_fail "the metainfo launches '$(tag launchable)', not the package's qg58.desktop"
[ "$(tag binary)" = qg58 ] || package_fail "the metainfo names the program '$(tag binary)'"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
package_version=$(dpkg-deb -f "$PACKAGE_DEB" Version)
[ "$release" = "$QG58_VERSION" ] && [ "$package_version" = "$QG58_VERSION" ] ||
  package_fail "the versions disagree: project $QG58_VERSION, package $package_version, metainfo's latest release $release"
echo "package test: the package's files are cmake --install's and they validate"
