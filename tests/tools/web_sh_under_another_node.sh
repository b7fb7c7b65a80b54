#!/usr/bin/env bash
# tools/web.sh builds the page, into a folder of its own, under a node that searches no module
# folder of Debian's (/usr/share/nodejs and the like) unless NODE_PATH names it, as the node of
# another vendor does (NodeSource's): the node on PATH and the one emscripten runs its tools in.
# It prints the single file's path, which then holds the page.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/bin"
cat >"$scratch/no-debian-modules.js" <<'JS'
// Debian's own node finds its folders whatever its search paths say: a module found there is
// refused unless NODE_PATH names the folder.
const Module = require('module');
const asked = (process.env.NODE_PATH || '').split(':').filter(Boolean);
const debian = /^\/usr\/(share\/nodejs|lib\/nodejs|lib\/[^/]+\/nodejs)\//;
const resolve = Module._resolveFilename;
Module._resolveFilename = function (request, ...rest) {
  const found = resolve.call(this, request, ...rest);
  if (debian.test(found) && !asked.some((folder) => found.startsWith(folder + '/'))) {
    const error = new Error("Cannot find module '" + request + "'");
    error.code = 'MODULE_NOT_FOUND';
    throw error;
  }
  return found;
};
JS
node=$(command -v node)
printf '#!/bin/sh\nexec %s --require %s "$@"\n' "$node" "$scratch/no-debian-modules.js" \
  >"$scratch/bin/node"
chmod +x "$scratch/bin/node"
if env -u NODE_PATH "$scratch/bin/node" -e "require('acorn')" 2>/dev/null; then
  echo "web.sh test: the node made for the test still finds Debian's modules" >&2
  exit 1
fi

status=0
said=$(env -u NODE_PATH PATH="$scratch/bin:$PATH" EM_NODE_JS="$scratch/bin/node" \
  QG58_WEB_BUILD="$scratch/build" QG58_WEB_JOBS=2 bash "$source/tools/web.sh" 2>"$scratch/log") ||
  status=$?
if [ "$status" -ne 0 ] || [ "$said" != "$scratch/build/app/web/qg58.html" ] ||
  ! grep -q 'id="\|<script>' "$said" 2>/dev/null; then
  tail -n 30 "$scratch/log" >&2
  echo "web.sh test: exit code $status, it printed '$said'" >&2
  exit 1
fi
