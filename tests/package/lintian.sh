#!/usr/bin/env bash
# lintian finds neither an error nor a warning in the package and its .changes, which names the
# package and its debug symbols' package; every tag it shows, down to the pedantic ones, is logged.
source "$(dirname "$0")/lib.sh"
package_require_deb

code=0
lintian --fail-on error,warning --display-level '>=pedantic' --display-experimental \
  --tag-display-limit 0 --color never "$PACKAGE_CHANGES" || code=$?
[ "$code" -eq 0 ] || package_fail "lintian found errors or warnings (exit code $code)"
echo "package test: lintian: no error, no warning"
