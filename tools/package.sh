#!/usr/bin/env bash
# Builds the Debian package of the program and prints the path of its .deb. Installs what the
# package's build needs when it is missing. The build runs on a copy of the tree in build/package/,
# where dpkg-buildpackage also leaves the .changes and .buildinfo files and the debug symbols'
# package, so nothing is written beside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/deps.sh
source tools/deps.sh
qg58_install_missing "${qg58_package_packages[@]}"

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=$PWD/build/package
source_copy=$out/qg58-$version
rm -rf "$out"
mkdir -p "$source_copy"
# Neither the builds nor the page tests' npm packages, which the test command may be installing
# while the package is made.
tar -cf - --exclude=./build --exclude=./out --exclude=./.git --exclude=./tools/npm/node_modules . | tar -xf - -C "$source_copy"
(cd "$source_copy" && dpkg-buildpackage -us -uc -b -Jauto) >&2

deb=$out/qg58_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "package.sh: dpkg-buildpackage made no $deb" >&2
  exit 1
fi
echo "$deb"
