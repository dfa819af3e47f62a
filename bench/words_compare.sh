#!/usr/bin/env bash
# Lemma search over the whole Hebrew Bible: `selin-cli book lemma wlc.dbk STRONG --count` (the
# word tags beside the book) against `grep -c` of the same lemma attribute over the 39 OSIS
# XML files (every form of the attribute: with prefixes "b/430", with a sense "1254 a"), for a
# frequent and a rare lemma. Both commands run the same number of times side by side; the
# ratios are selin / grep, in wall time and in processor time (user + system), the steadier
# figure on a machine shared with other work. The listing of every hit is timed too.
#
#   bench/words_compare.sh [BUILD_DIR] [RUNS]     (defaults: build-bench, 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
runs="${2:-30}"
osis="$(cd "${SELIN_DATA:-$root/../shared/data}/wlc/osis" && pwd)"

if [ ! -x "$build/cli/selin-cli" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSELIN_GUI=OFF \
    -DSELIN_TESTS=OFF -DSELIN_BENCH=ON >/dev/null
  cmake --build "$build" -j 2 --target selin-cli >/dev/null
fi
cli="$build/cli/selin-cli"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$cli" import bible "$osis" "$data/wlc.dbk" --hebrew --title WLC >/dev/null
printf 'tag file: %d bytes, book file: %d bytes\n' "$(stat -c %s "$data/wlc.dbw")" \
  "$(stat -c %s "$data/wlc.dbk")"

# "wall cpu": milliseconds of RUNS runs of a command, output discarded.
timed() {
  local start end cpu
  start=$(date +%s%N)
  cpu=$( { TIMEFORMAT='%U %S'; time { for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1 || true; done; }; } 2>&1 )
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(awk '{ printf "%d", ($1 + $2) * 1000 }' <<<"$cpu")"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

printf '%d runs each\n' "$runs"
printf '%-6s %6s %6s | %9s %9s %5s | %9s %9s %5s | %9s %5s\n' lemma words grep_o \
  selin_ms grep_ms wall selin_cpu grep_cpu cpu list_cpu cpu
for strong in 430 2148; do
  pattern="lemma=\"([a-z]/)*${strong}( [a-z])?(/[a-z0-9]+)*\""
  words=$("$cli" book lemma "$data/wlc.dbk" "H$strong" --count)
  # grep -c counts lines; words are counted with grep -o once, outside the timing.
  grep_o=$(cat "$osis"/*.xml | grep -o -E "$pattern" | wc -l)
  cat "$data/wlc.dbk" "$data/wlc.dbw" "$osis"/*.xml >/dev/null
  read -r w_selin c_selin < <(timed "$cli" book lemma "$data/wlc.dbk" "H$strong" --count)
  read -r w_grep c_grep < <(timed grep -c -E "$pattern" "$osis"/*.xml)
  read -r _ c_list < <(timed "$cli" book lemma "$data/wlc.dbk" "H$strong")
  printf '%-6s %6s %6s | %9s %9s %5s | %9s %9s %5s | %9s %5s\n' "H$strong" "$words" "$grep_o" \
    "$w_selin" "$w_grep" "$(ratio "$w_selin" "$w_grep")" "$c_selin" "$c_grep" \
    "$(ratio "$c_selin" "$c_grep")" "$c_list" "$(ratio "$c_list" "$c_grep")"
done
