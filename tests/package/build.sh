#!/usr/bin/env bash
# tools/package.sh builds the .deb of the program alone, on a copy of the tree, prints its path,
# and writes nothing into the checkout nor beside it.
source "$(dirname "$0")/lib.sh"

parent=$(dirname "$QG58_SOURCE")
objects=obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
marker=$(mktemp "${TMPDIR:-/tmp}/qg58-package.XXXXXX")
trap 'rm -f "$marker"' EXIT

printed=$(bash "$QG58_SOURCE/tools/package.sh")
[ "$printed" = "$PACKAGE_DEB" ] || package_fail "tools/package.sh printed '$printed', not $PACKAGE_DEB"
package_require_deb
[ -f "$PACKAGE_CHANGES" ] || package_fail "there is no $PACKAGE_CHANGES"

# What dpkg-buildpackage writes where it runs, and beside that folder: the package's files and
# folders, named for its version. Other tests' temporary folders may appear there meanwhile when the
# checkout lies in the temporary folder.
beside=$(find "$parent" -maxdepth 1 -newer "$marker" \
  \( -name 'qg58_*' -o -name 'qg58-dbgsym_*' -o -name "qg58-$QG58_VERSION*" \))
[ -z "$beside" ] || package_fail "the package build wrote beside the checkout: $beside"
for made in debian/files debian/qg58 debian/.debhelper debian/debhelper-build-stamp \
  debian/qg58.substvars "$objects"; do
  [ ! -e "$QG58_SOURCE/$made" ] || package_fail "the package build wrote $made into the checkout"
done

# The programs its build made: the program and the icon maker, no test, benchmark or probe.
copy=$PACKAGE_DIR/qg58-$QG58_VERSION
built=$(cd "$copy" && find "$objects" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print |
  package_sort)
expected="$objects/app/qg58
$objects/app/qg58-icon-png"
[ "$built" = "$expected" ] || package_fail "the package build made these programs:
$built
and not only:
$expected"
echo "package test: $PACKAGE_DEB built"
