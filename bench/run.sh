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

# Google Benchmark's console lines "name time unit cpu unit iterations ...": the CPU time of the
# named benchmarks together, in ns.
cpu_ns() {
  awk -v names="$2" '
    BEGIN { n = split(names, list, " "); for (i = 1; i <= n; i++) want[list[i]] = 1 }
    ($1 in want) { s = ($5 == "ns") ? 1 : ($5 == "us") ? 1e3 : ($5 == "ms") ? 1e6 : 1e9
                   total += $4 * s }
    END { printf "%.0f", total }' "$1"
}

echo "bench: text-to-number conversion" >&2
textfloat=$(mktemp "${TMPDIR:-/tmp}/qg58-textfloat.XXXXXX")
# Its reporter colours the lines whatever the options say.
"$build/bench/textfloat_bench" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' >"$textfloat"
ours=$(cpu_ns "$textfloat" "TextToFloat/examples TextToFloat/random")
theirs=$(cpu_ns "$textfloat" "strtold/examples strtold/random")
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|text-to-number conversion of typed numbers (33 examples and 4000 random, one pass) vs strtold|%.1f us|%.1f us|%.2f\n", o / 1e3, t / 1e3, o / t }')")
ours=$(cpu_ns "$textfloat" "TextToFloat/not_numbers")
theirs=$(cpu_ns "$textfloat" "strtold/not_numbers")
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|text-to-number conversion of 18 texts that are not numbers (one pass) vs strtold|%.1f us|%.1f us|%.2f\n", o / 1e3, t / 1e3, o / t }')")
ours=$(cpu_ns "$textfloat" "TextToFloat/million_digits")
theirs=$(cpu_ns "$textfloat" "strtold/million_digits")
rows+=("$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "row|text-to-number conversion of a million digits vs strtold|%.2f ms|%.2f ms|%.2f\n", o / 1e6, t / 1e6, o / t }')")
rm -f "$textfloat"

echo "bench: the plot command" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  "$build/bench/doit_bench" --benchmark_color=false 2>/dev/null | grep -o 'row|.*')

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

echo "bench: a million characters in an entry box" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  QT_QPA_PLATFORM=offscreen "$build/bench/edit_bench" 2>/dev/null | grep -o 'row|.*')

echo "bench: start-up and repaint on a virtual X display, $runs runs" >&2
while IFS= read -r line; do rows+=("$line"); done < <(
  tools/with-xvfb bash bench/xvfb_timings.sh "$build/app/qg58" "$build/bench/minimal_window" \
    "$runs" | grep -o 'row|.*')

echo "| measurement | qg58 | baseline | ratio |"
echo "|---|---:|---:|---:|"
for row in "${rows[@]}"; do
  IFS='|' read -r _ what ours baseline ratio <<<"$row"
  echo "| $what | $ours | $baseline | $ratio |"
done
