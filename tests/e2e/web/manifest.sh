#!/usr/bin/env bash
# manifest.sh FOLDER: the page's folder FOLDER served, once its program has started the page names
# the web app's manifest, which the browser reads without an error: the application qg58, which
# starts at the page itself.
E2E_ADAPTER=web
QG58=$1
source "$(dirname "$0")/../lib.sh"

e2e_start_program
read_manifest() { web_manifest >"$E2E_TMP/manifest"; }
e2e_wait_until 30 "the page names a manifest that the browser reads" read_manifest
mapfile -t manifest <"$E2E_TMP/manifest"
[ "${manifest[0]}" = qg58.webmanifest ] ||
  e2e_fail "the page names the manifest '${manifest[0]}', not qg58.webmanifest"
[ "${manifest[1]}" = qg58 ] || e2e_fail "the manifest names the application '${manifest[1]}'"
[ "${manifest[2]}" = qg58.html ] || e2e_fail "the manifest starts the application at '${manifest[2]}'"
