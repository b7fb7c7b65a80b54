# shellcheck shell=bash
# Sourced by bench/run.sh and bench/wine.sh: their one table of measurements.

# print_table ROW...: each "row|what|qg58|baseline|ratio" line, as the measurement programs print
# them, becomes a row of one Markdown table.
print_table() {
  local row what ours baseline ratio
  echo "| measurement | qg58 | baseline | ratio |"
  echo "|---|---:|---:|---:|"
  for row in "$@"; do
    IFS='|' read -r _ what ours baseline ratio <<<"$row"
    echo "| $what | $ours | $baseline | $ratio |"
  done
}
