# shellcheck shell=bash
# Sourced by the package tests. Environment: QG58_SOURCE (the checkout), QG58_BUILD (its build
# folder), QG58_VERSION (the project's version), PACKAGE_DIR (where tools/package.sh leaves the
# package).
set -euo pipefail

package_fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}

PACKAGE_ARCH=$(dpkg --print-architecture)
PACKAGE_DEB=$PACKAGE_DIR/qg58_${QG58_VERSION}_$PACKAGE_ARCH.deb
PACKAGE_CHANGES=$PACKAGE_DIR/qg58_${QG58_VERSION}_$PACKAGE_ARCH.changes

# Lists of files compare in byte order, whatever the locale.
package_sort() { LC_ALL=C sort; }

# The regular files the package installs, one path a line, in byte order.
package_expected_files() {
  local size
  echo /usr/bin/qg58
  echo /usr/share/applications/qg58.desktop
  echo /usr/share/doc/qg58/changelog.gz
  echo /usr/share/doc/qg58/copyright
  for size in 128 256 32 48 64; do
    echo "/usr/share/icons/hicolor/${size}x$size/apps/qg58.png"
  done
  echo /usr/share/man/man1/qg58.1.gz
  echo /usr/share/metainfo/org.qg58.qg58.metainfo.xml
}

package_require_deb() {
  [ -f "$PACKAGE_DEB" ] || package_fail "there is no package $PACKAGE_DEB: the package build failed"
}
