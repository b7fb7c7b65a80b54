#!/usr/bin/env bash
# Installs what is missing and builds qg58 for the browser (preset web-page, in build/web-page):
# prints the path of qg58.html, the one file with everything inside that a browser opens straight
# from the disk. With --serve it then serves the folder of the page for a web server (the page,
# its script and WebAssembly, its icons, the web app's manifest and service worker) on 127.0.0.1
# and prints its address; Ctrl+C stops it. Every step that fails says so and ends the command with
# exit code 1. QG58_WEB_BUILD names another build folder, QG58_WEB_JOBS the build's jobs (as many
# as the machine has cores by default).
#   bash tools/web.sh [--serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/deps.sh
source tools/deps.sh

fail() {
  echo "web.sh: $*" >&2
  exit 1
}

serve=false
port=8058
case "${1:-}" in
  "") ;;
  --serve)
    serve=true
    if [ -n "${2:-}" ]; then
      [[ $2 =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] || fail "the port $2 is not a number from 1 to 65535"
      port=$2
    fi
    ;;
  *) fail "usage: bash tools/web.sh [--serve [PORT]]" ;;
esac

qg58_install_missing "${qg58_web_page_packages[@]}" ||
  fail "the packages the build needs could not be installed"
build=$(realpath -m "${QG58_WEB_BUILD:-build/web-page}")
cmake --preset web-page -B "$build" >&2 ||
  fail "cmake could not configure the build (preset web-page)"
cmake --build "$build" -j "${QG58_WEB_JOBS:-$(nproc)}" --target qg58_page >&2 ||
  fail "the page did not build (the build's output above says why)"
echo "$build/app/web/qg58.html"
$serve || exit 0

folder=$build/app/web/page
echo "http://127.0.0.1:$port/qg58.html"
exec python3 -m http.server --bind 127.0.0.1 --directory "$folder" "$port" >&2
