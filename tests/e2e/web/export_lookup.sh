#!/usr/bin/env bash
# export_lookup.sh FOLDER: a copy of the page's folder FOLDER served with its script written as
# another emscripten writes it (the callers of the module's exports in another form, which means
# the same): the program cannot find the export it must wrap to wait, and the page says so at
# once in place of the windows.
E2E_ADAPTER=web
source "$(dirname "$0")/../lib.sh"

QG58=$E2E_TMP/site
cp -r "$1" "$QG58"
sed -i 's/Module\["asm"\]\["\([A-Za-z0-9_$]*\)"\])\.apply/Module.asm["\1"]).apply/g' "$QG58/qg58.js"
grep -q 'Module\.asm\[' "$QG58/qg58.js" || e2e_fail "the script's callers were not rewritten"

says_why() {
  local said
  said=$(web_says) || return 1
  grep -qF "qg58 has stopped: the WebAssembly export behind _main is not found in the code" \
    <<<"$said" || {
    echo "the page says: ${said:-nothing}" >"$E2E_WHY"
    return 1
  }
}
web_open_page
e2e_wait_until 10 "the page says the export behind _main is not found" says_why
