#!/usr/bin/env bash
# Whole-book search: `selin-cli book search` against `grep -c` over the same verses as plain
# text (one verse a line, the bytes as the book stores them), on the Hebrew Bible (23,213
# verses) and the Czech Bible (31,102 verses), with patterns that hit few verses. Both commands
# run the same number of times side by side; the ratio is selin time / grep time.
#
#   bench/book_compare.sh [BUILD_DIR] [RUNS]     (defaults: build-bench, 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
runs="${2:-30}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSELIN_GUI=OFF \
  -DSELIN_TESTS=OFF -DSELIN_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target selin-cli book_bench >/dev/null
cli="$build/cli/selin-cli"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/bench/book_bench" --make-data "$data"

# Total wall time in milliseconds of RUNS runs of a command (output discarded).
timed() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null || true; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# The cost of starting each program at all: selin-cli without a file, grep on an empty input.
t_start_selin=$(timed "$cli" book value x)
t_start_grep=$(timed grep -c -F x /dev/null)
printf 'start-up, %d runs: selin-cli %d ms, grep %d ms\n' "$runs" "$t_start_selin" "$t_start_grep"

printf '%-6s %-10s %6s %6s %10s %10s %6s\n' book verses hits grep selin_ms grep_ms ratio
for name in wlc bkr; do
  arg="$(cat "$data/$name.arg")"
  hits=$("$cli" book search "$data/$name.dbk" "$arg" | wc -l)
  greps=$(grep -c -F -f "$data/$name.pat" "$data/$name.txt" || true)
  verses=$(wc -l <"$data/$name.txt")
  # Warm the page cache for both before timing.
  cat "$data/$name.dbk" "$data/$name.txt" >/dev/null
  t_selin=$(timed "$cli" book search "$data/$name.dbk" "$arg")
  t_grep=$(timed grep -c -F -f "$data/$name.pat" "$data/$name.txt")
  ratio=$(awk -v a="$t_selin" -v b="$t_grep" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  printf '%-6s %-10s %6s %6s %10s %10s %6s\n' "$name" "$verses" "$hits" "$greps" "$t_selin" "$t_grep" "$ratio"
done
