#!/usr/bin/env bash
# Builds the Windows program and its measurements (build/bench-windows) and the Linux build's
# plot command loop (build/bench-core), runs them and prints one table of ratios, each measured
# in this run: the start-up of qg58.exe under Wine against a minimal Win32 program, "&Do It" with
# the default entries in the Windows build under Wine against the same loop in the Linux build,
# and the size of qg58.exe against 3 MB. Needs no display: the start-up runs on a virtual one.
# bench/README.md says what each row means.
#
# Environment: QG58_BENCH_RUNS (runs of the start-up and of the loops, default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
# shellcheck source=bench/table.sh
source bench/table.sh
qg58_install_missing "${qg58_build_packages[@]}" "${qg58_test_packages[@]}" \
  "${qg58_windows_packages[@]}"

runs=${QG58_BENCH_RUNS:-15}
windows=build/bench-windows
core=build/bench-core
log=$(mktemp "${TMPDIR:-/tmp}/qg58-wine-bench-build.XXXXXX")
trap 'rm -f "$log"' EXIT
echo "bench: building qg58.exe, minimal_win32_window.exe and doit_loop for Windows and Linux" >&2
if ! { cmake --preset windows -B "$windows" -DQG58_GUI=ON -DQG58_BENCH=ON &&
  cmake --build "$windows" -j2 --target qg58 minimal_win32_window doit_loop &&
  cmake -S . -B "$core" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
    -DQG58_GUI=OFF &&
  cmake --build "$core" -j2 --target doit_loop; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
qg58=$windows/app/qg58.exe
prefix=$windows/wineprefix
tools/wine-prefix "$prefix"

rows=()
echo "bench: start-up under Wine on a virtual X display, $runs runs" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  tools/with-xvfb tools/wine-prefix "$prefix" \
    bash bench/wine_timings.sh "$prefix" "$qg58" "$windows/bench/minimal_win32_window.exe" "$runs" |
    grep -o 'row|.*')

# The two loops take turns; each run prints the CPU time of one command.
echo "bench: \"&Do It\" in the Windows build under Wine and in the Linux build, $runs runs each" >&2
: >"$log.windows"
: >"$log.linux"
tools/wine-prefix "$prefix" bash -c '
  for ((run = 0; run < $1; run++)); do
    tools/wine-run "$2" "$3" | sed -n "s/^doit|//p" >>"$4"
    "$5" | sed -n "s/^doit|//p" >>"$6"
  done' _ "$runs" "$prefix" "$windows/bench/doit_loop.exe" "$log.windows" "$core/bench/doit_loop" \
  "$log.linux"
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=$(median "$log.windows")
theirs=$(median "$log.linux")
rm -f "$log.windows" "$log.linux"
[ -n "$ours" ] && [ -n "$theirs" ] || {
  echo "bench: doit_loop gave no time" >&2
  exit 1
}
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|\"&Do It\", default entries (81 points), Windows build under Wine vs Linux build|%.2f us|%.2f us|%.2f\n", o, t, o / t }')")

size=$(stat -c %s "$qg58")
rows+=("$(awk -v s="$size" 'BEGIN { printf "row|size of qg58.exe, statically linked, vs 3 MB|%.2f MB|3.00 MB|%.2f\n", s / 1048576, s / 3145728 }')")

print_table "${rows[@]}"
