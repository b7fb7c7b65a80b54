#!/usr/bin/env bash
# Builds the program and the benchmarks, runs every measurement and prints one table: each row a
# time or size of qg58 against a baseline measured in the same run, and their ratio. Needs no
# display (the X measurements run on a virtual one). bench/README.md says what each row means.
#
# Environment: QG58_BENCH_RUNS (runs of each X measurement, default 25), QG58_BENCH_BUILD (a
# build folder to use instead of the default preset's).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
# shellcheck source=bench/table.sh
source bench/table.sh
qg58_install_missing "${qg58_build_packages[@]}" "${qg58_test_packages[@]}"

runs=${QG58_BENCH_RUNS:-25}
targets=(qg58 minimal_window textfloat_bench doit_bench edit_bench)
log=$(mktemp "${TMPDIR:-/tmp}/qg58-bench-build.XXXXXX")
trap 'rm -f "$log"' EXIT
echo "bench: building ${targets[*]}" >&2
if [ -n "${QG58_BENCH_BUILD:-}" ]; then
  build=$QG58_BENCH_BUILD
  configure=(cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++)
  compile=(cmake --build "$build" -j2 --target "${targets[@]}")
else
  build=build/default
  configure=(cmake --preset default)
  compile=(cmake --build --preset default --target "${targets[@]}")
fi
if ! { "${configure[@]}" && "${compile[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

rows=()

# collect WHAT COMMAND...: runs one measurement program and keeps the "row|what|qg58|baseline|ratio"
# lines it prints.
collect() {
  echo "bench: $1" >&2
  shift
  while IFS= read -r line; do rows+=("$line"); done < <("$@" 2>/dev/null | grep -o 'row|.*')
}

collect "text-to-number conversion" "$build/bench/textfloat_bench" --benchmark_color=false
collect "the plot command" "$build/bench/doit_bench" --benchmark_color=false

echo "bench: the plot command on the software extended type" >&2
soft=build/bench-soft
if ! { cmake -S . -B "$soft" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DQG58_SOFT_EXTENDED=ON -DQG58_GUI=OFF && cmake --build "$soft" -j2 --target doit_bench; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# The CPU time of the plot command on the default entries, in us, from the console line
# "DoIt/default entries TIME us CPU us ITERATIONS".
plot_us() {
  "$1" --benchmark_filter='^DoIt/default entries$' --benchmark_color=false 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | awk '$1 == "DoIt/default" && $2 == "entries" && $6 == "us" { print $5 }'
}
ours=$(plot_us "$soft/bench/doit_bench")
theirs=$(plot_us "$build/bench/doit_bench")
if [ -z "$ours" ] || [ -z "$theirs" ]; then
  echo "bench: doit_bench gave no time for the default entries" >&2
  exit 1
fi
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|\"&Do It\", default entries (81 points), software extended type vs x87|%.2f us|%.2f us|%.2f\n", o, t, o / t }')")

collect "a million characters in an entry box" \
  env QT_QPA_PLATFORM=offscreen "$build/bench/edit_bench"
collect "start-up and repaint on a virtual X display, $runs runs" \
  tools/with-xvfb bash bench/xvfb_timings.sh "$build/app/qg58" "$build/bench/minimal_window" "$runs"

print_table "${rows[@]}"
