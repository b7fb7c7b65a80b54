#!/usr/bin/env bash
# lighthouse.sh FOLDER: the page's folder FOLDER served, Lighthouse (tools/npm) scores the page's
# accessibility, as it loads, at 100: no audit of the category fails. Its report lands in the log
# folder.
E2E_ADAPTER=web
QG58=$1
source "$(dirname "$0")/../lib.sh"
e2e_needs "Lighthouse is not installed (tools/npm: npm ci)" \
  test -f "$E2E_ROOT/tools/npm/node_modules/lighthouse/cli/index.js"

e2e_start_program
found=$(web_lighthouse "$E2E_OUT/$E2E_NAME.lighthouse.json") ||
  e2e_fail "Lighthouse did not run: $(e2e_why)"
{ read -r score; failed=$(cat); } <<<"$found"
[ "$score" = 100 ] ||
  e2e_fail "Lighthouse scores the page's accessibility at $score; it fails:"$'\n'"$failed"
