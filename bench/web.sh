#!/usr/bin/env bash
# Builds the program's page and the measurements for the browser (build/bench-web: the web preset
# with the program and the benchmarks on) and the plot command loop natively on the software
# extended type (build/bench-soft, the plotting core alone), runs them in Debian's headless
# Chromium and prints one table of ratios, each measured in this run: the page's load until its
# picture is painted against a minimal page of one canvas, a first visit of the page in both its
# forms (a new browser each load, and a new browser context in one running browser), until the
# picture is on its canvas and until the browser has painted it, against the minimal page's and
# against three plotting libraries from the npm registry (tools/npm, pinned) drawing the same 81
# points, "&Do It" with the default
# entries in the page against the native build, and the single-file page's size gzipped against
# 200 KB. Needs no display. bench/README.md says what each row means.
#
# Environment: QG58_BENCH_RUNS (loads of each page and runs of each loop, default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/deps.sh
source tools/deps.sh
# shellcheck source=bench/table.sh
source bench/table.sh
qg58_install_missing "${qg58_build_packages[@]}" "${qg58_web_packages[@]}" \
  "${qg58_web_page_packages[@]}" "${qg58_web_test_packages[@]}"

runs=${QG58_BENCH_RUNS:-15}
web=build/bench-web
soft=build/bench-soft
log=$(mktemp "${TMPDIR:-/tmp}/qg58-web-bench-build.XXXXXX")
trap 'rm -f "$log" "$log".*' EXIT
echo "bench: building the page, doit_loop and minimal_canvas for the browser, doit_loop for Linux" >&2
if ! { cmake --preset web -B "$web" -DQG58_GUI=ON -DBUILD_TESTING=ON -DQG58_BENCH=ON &&
  cmake --build "$web" -j2 --target qg58_page doit_loop minimal_canvas &&
  cmake -S . -B "$soft" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
    -DQG58_SOFT_EXTENDED=ON -DQG58_GUI=OFF &&
  cmake --build "$soft" -j2 --target doit_loop; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

# The plotting libraries' pages beside the libraries they load.
echo "bench: installing the plotting libraries of tools/npm" >&2
(cd tools/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund) >"$log" 2>&1 || {
  cat "$log" >&2
  exit 1
}
plots=$web/bench/plots
mkdir -p "$plots"
libraries=tools/npm/node_modules
cp bench/plots/* "$libraries/function-plot/dist/function-plot.js" \
  "$libraries/uplot/dist/uPlot.iife.min.js" "$libraries/uplot/dist/uPlot.min.css" \
  "$libraries/chart.js/dist/chart.umd.min.js" "$plots"

rows=()
echo "bench: the page's load and a minimal page's in one Chromium, $runs loads each" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  bench/web_load_timings.py "$web/app/web/page" "$web/bench/minimal-canvas" "$runs" |
    grep -o 'row|.*')
echo "bench: first visits, each in a new Chromium, then each in a new context of one:" \
  "the page's two forms, the minimal page and three plotting libraries, $runs loads each" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  bench/web_load_timings.py first "$web/app/web/page" "$web/app/web/qg58.html" \
    "$web/bench/minimal-canvas" "$plots" "$runs" | grep -o 'row|.*')

# The two loops take turns; each run prints the time of one command.
echo "bench: \"&Do It\" in the page and in the native build, $runs runs each" >&2
: >"$log.web"
: >"$log.native"
: >"$log.browser"
for ((run = 0; run < runs; run++)); do
  tools/browser-run "$web/bench/doit_loop.js" 2>>"$log.browser" | sed -n 's/^doit|//p' >>"$log.web"
  "$soft/bench/doit_loop" | sed -n 's/^doit|//p' >>"$log.native"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=$(median "$log.web")
theirs=$(median "$log.native")
[ -n "$ours" ] && [ -n "$theirs" ] || {
  cat "$log.browser" >&2
  echo "bench: doit_loop gave no time" >&2
  exit 1
}
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|\"&Do It\", default entries (81 points), the page in Chromium vs the native software extended type|%.2f us|%.2f us|%.2f\n", o, t, o / t }')")

size=$(gzip -9 -c "$web/app/web/qg58.html" | wc -c)
rows+=("$(awk -v s="$size" 'BEGIN { printf "row|size of qg58.html, the single file, gzip -9, vs 200 KB|%.1f KB|200.0 KB|%.2f\n", s / 1024, s / 204800 }')")

print_table "${rows[@]}"
