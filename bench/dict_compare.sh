#!/usr/bin/env bash
# Whole commands on 1,000,000 dictionary records against standard tools, in one run, side by
# side:
#   selin-cli dict sort     vs  LC_ALL=C sort   (the same records as text lines "key<TAB>value")
#   selin-cli dict lookup   vs  LC_ALL=C look   (the same 1000 words, one process per lookup)
# Each pair is timed ROUNDS times (default 3), the two commands alternating, and the best wall
# time of each is compared. The dictionary sort writes the new file through a temporary file
# and syncs it to disk; sort does not sync.
# Usage: bench/dict_compare.sh [BUILD_DIR]  (selin-cli and bench/dict_bench built there, best as
# a Release build with -DSELIN_BENCH=ON).  RECORDS and ROUNDS may be set in the environment.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cli="$build/cli/selin-cli"
gen="$build/bench/dict_bench"
records="${RECORDS:-1000000}"
rounds="${ROUNDS:-3}"
[ -x "$cli" ] && [ -x "$gen" ] || { echo "build selin-cli and dict_bench in $build first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$gen" --make original.2he "$records" words.txt probe.txt
mapfile -t probes < probe.txt

now() { date +%s.%N; }
# best NAME SECONDS: keeps the smallest time per name.
declare -A best
keep() { best[$1]=$(awk -v a="${best[$1]:-1e9}" -v b="$2" 'BEGIN { print (b < a) ? b : a }'); }

for ((round = 0; round < rounds; ++round)); do
  cp original.2he words.2he
  t0=$(now); "$cli" dict sort words.2he; t1=$(now)
  keep dict_sort "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
  t0=$(now); LC_ALL=C sort words.txt -o sorted.txt; t1=$(now)
  keep text_sort "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"

  t0=$(now)
  for w in "${probes[@]}"; do "$cli" dict lookup words.2he "$w" --raw >/dev/null; done
  t1=$(now)
  keep dict_lookup "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
  t0=$(now)
  for w in "${probes[@]}"; do LC_ALL=C look -- "$w" sorted.txt >/dev/null || true; done
  t1=$(now)
  keep text_lookup "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
done

awk -v ds="${best[dict_sort]}" -v ss="${best[text_sort]}" -v dl="${best[dict_lookup]}" \
    -v sl="${best[text_lookup]}" -v n="$records" -v p="${#probes[@]}" -v r="$rounds" 'BEGIN {
  printf "best of %d rounds\n", r;
  printf "sort %d records: selin-cli dict sort %.3f s, LC_ALL=C sort %.3f s: sort takes %.2fx the time of selin-cli\n", n, ds, ss, ss / ds;
  printf "%d lookups: selin-cli dict lookup %.3f s (%.2f ms each), look %.3f s (%.2f ms each): look takes %.2fx the time of selin-cli\n", p, dl, 1000 * dl / p, sl, 1000 * sl / p, sl / dl;
}'
