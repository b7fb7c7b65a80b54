#!/usr/bin/env bash
# Builds every configuration (optimised, ASan+UBSan, libFuzzer, the software extended type, the
# aarch64 and the Windows cross builds of the whole program, the WebAssembly build) and runs every
# test, the window tests on a virtual X display of their own, the aarch64 tests under qemu-user,
# the Windows tests under Wine on a virtual display too, with the Windows installer and zip, and
# the WebAssembly tests under node. The builds and the test runs go side by side on all the
# machine's cores (tools/test.mk); each line they print is marked with its step's name, and at the
# end come every preset's test summary, what each step took and what failed. Exits with 1 when
# anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
qg58_install_missing "${qg58_test_command_packages[@]}"

tools/check-format
# The steps are tools/test.mk's: every build, every preset's tests and the packages'.
read -r -a steps <<<"$(make -f tools/test.mk --no-print-directory steps)"
presets=()
for step in "${steps[@]}"; do [[ $step != test-* ]] || presets+=("${step#test-}"); done
logs=build/test-logs
mkdir -p "$logs"
for step in "${steps[@]}"; do rm -f "$logs/$step.result"; done

jobs=$(nproc)
echo "qg58: building and testing ${presets[*]} on $jobs cores; every step's output is in $logs/"
started=$SECONDS
make_code=0
make -f tools/test.mk --no-print-directory -j "$jobs" -k CTEST_JOBS="$jobs" || make_code=$?

summary() {
  echo
  echo "$2:"
  if [ -f "$logs/$1.result" ]; then
    sed -n '/tests passed, /,$p' "$logs/$1.log"
  else
    echo "not run"
  fi
}
for preset in "${presets[@]}"; do summary "test-$preset" "ctest of step test-$preset"; done

echo
echo "qg58: the steps took (seconds and CPU seconds; $((SECONDS - started)) s in all, on $jobs cores):"
failed=()
for step in "${steps[@]}"; do
  if [ -f "$logs/$step.result" ]; then
    read -r code seconds cpu <"$logs/$step.result"
    printf '  %-22s %5s %6s%s\n' "$step" "$seconds" "$cpu" \
      "$([ "$code" -eq 0 ] || echo "  FAILED, exit code $code")"
    [ "$code" -eq 0 ] || failed+=("$step")
  else
    printf '  %-22s %5s\n' "$step" "not run"
    failed+=("$step")
  fi
done
# The web and Windows tests run a failed test once more: what passed only then, by step.
for step in "${steps[@]}"; do
  [ -f "$logs/$step.result" ] && [ "$(cut -d ' ' -f 1 "$logs/$step.result")" -eq 0 ] || continue
  retried=$(sed -n -E 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: (.*[^ .]) \.+ *\*\*\*.*/\2/p' \
    "$logs/$step.log" | sort -u)
  [ -z "$retried" ] || printf '\nqg58: %s: passed on the second try:\n%s\n' "$step" "$retried"
done
if [ ${#failed[@]} -eq 0 ]; then
  [ "$make_code" -eq 0 ] && exit 0
  echo "qg58: FAILED: make -f tools/test.mk ended with exit code $make_code" >&2
  exit 1
fi

for step in "${failed[@]}"; do
  [ -f "$logs/$step.result" ] || continue
  echo
  echo "qg58: $step failed; the end of its output ($logs/$step.log):"
  tail -n 30 "$logs/$step.log"
  # A test's own report of what failed stands far above the end of a long run; a Windows
  # program's reads "FILE(LINE): error:", with the line ends of Windows.
  reported=': Failure.?$|\): error: |^\[  FAILED  \]'
  if grep -q -E "$reported" "$logs/$step.log"; then
    echo
    echo "qg58: $step: the failures the tests reported:"
    grep -E -A8 "$reported" "$logs/$step.log" | head -n 150
  fi
  # What a failed test printed stands below its result line: the end of it, for each.
  failures=$(awk '
    function flush() { for (i = 1; i <= n; ++i) print kept[(count - n + i - 1) % 40]; n = 0 }
    /^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / || /^ *Start +[0-9]+: / || /tests passed, / {
      flush(); shown = /\*\*\*/; if (shown) { print; count = 0 }; next }
    shown { kept[count++ % 40] = $0; if (n < 40) ++n }
    END { flush() }' "$logs/$step.log")
  if [ -n "$failures" ]; then
    echo
    echo "qg58: $step: the end of what each failed test printed:"
    printf '%s\n' "$failures"
  fi
done
echo
echo "qg58: FAILED: ${failed[*]}" >&2
exit 1
