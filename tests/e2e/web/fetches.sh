#!/usr/bin/env bash
# fetches.sh FOLDER: the page's folder FOLDER served, the page fetches its script and its module
# once each, the module as soon as the page is read (its preload), not once the script has run.
E2E_ADAPTER=web
QG58=$1
source "$(dirname "$0")/../lib.sh"

e2e_start_program
script=$(web_fetches qg58.js) || e2e_fail "$(e2e_why)"
script=${script//$'\n'/ }
[ "$script" = script ] ||
  e2e_fail "the page fetched qg58.js so: '$script', not once by its script element"
module=$(web_fetches qg58.wasm) || e2e_fail "$(e2e_why)"
module=${module//$'\n'/ }
[ "$module" = link ] ||
  e2e_fail "the page fetched qg58.wasm so: '$module', not once by its preload"
