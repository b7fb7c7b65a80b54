#!/usr/bin/env bash
# offline_update.sh FOLDER MAKE_OFFLINE...: a copy of the page's folder FOLDER served, visited
# once, then built again with other contents (every file changed as another build changes it,
# its manifest and service worker written anew by the build's command MAKE_OFFLINE, given the
# copy in place of the folder): one more visit installs the new build's worker, and the page
# opened again (the app's next start) with the network gone has every file from the new build,
# also those it did not fetch on that visit (the larger icons); its program starts and draws.
E2E_ADAPTER=web
folder=$1
shift
make_offline=("$@")
source "$(dirname "$0")/../lib.sh"
[ ${#make_offline[@]} -gt 0 ] ||
  e2e_fail "no command is given to write the second build's manifest and worker"

QG58=$E2E_TMP/site
cp -r "$folder" "$QG58"
files=()
for file in "$QG58"/*; do
  [ "${file##*/}" = service-worker.js ] || files+=("${file##*/}")
done

e2e_start_program
e2e_wait_until 30 "the service worker controls the page" web_controlled

# The second build: a comment more in the page and its script, a custom section more in the
# module, bytes after the end of each icon; the build's command for the rest.
printf '<!-- the second build -->\n' >>"$QG58/qg58.html"
printf '// the second build\n' >>"$QG58/qg58.js"
printf '\0\7\6second' >>"$QG58/qg58.wasm"
for icon in "$QG58"/*.png; do printf 'second' >>"$icon"; done
for ((i = 0; i < ${#make_offline[@]}; i++)); do
  [ "${make_offline[i]}" != "$folder" ] || make_offline[i]=$QG58
done
"${make_offline[@]}" || e2e_fail "the second build's manifest and worker were not written"
mapfile -t second < <(cd "$QG58" && sha256sum "${files[@]}" | cut -d' ' -f1)

web_reload
web_worker_settled || e2e_fail "after the second build: $(e2e_why)"
web_offline || e2e_fail "the network could not be taken away: $(e2e_why)"
web_reopen
e2e_wait_until 5 "the main window is active after the offline start" e2e_is_active "$MAIN"
mapfile -t served < <(web_digests "${files[@]}") || e2e_fail "$(e2e_why)"
for ((i = 0; i < ${#files[@]}; i++)); do
  [ "${served[i]:-}" = "${second[i]}" ] ||
    e2e_fail "offline, ${files[i]} is not the second build's (of ${files[*]})"
done
e2e_default_curve >"$E2E_TMP/default"
e2e_key alt+d
e2e_wait_until 5 "the default curve shows offline" e2e_picture_is "$E2E_TMP/default"
