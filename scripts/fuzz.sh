#!/usr/bin/env bash
# Runs every libFuzzer target with a random seed for SECONDS each (default 300) and keeps what
# it learns: new inputs that add coverage are merged into fuzz/corpus/<target>/ (commit them),
# and a crashing input is saved in build-san/findings/. Prints per target the executions per
# second, the total executions and the coverage reached.
#
#   scripts/fuzz.sh [SECONDS]
#   SELIN_FUZZ_TARGETS="lex_record_fuzz rtf_reader_fuzz"  only these targets
#
# The test command (scripts/test.sh) keeps its own short run from a fixed seed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-300}"

if [ ! -f build-san/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DSELIN_SANITIZE=ON -DSELIN_FUZZ=ON -DSELIN_GUI=OFF -DSELIN_BENCH=OFF >/dev/null
fi
targets="${SELIN_FUZZ_TARGETS:-$(ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//')}"
# shellcheck disable=SC2086
cmake --build build-san -j "$(nproc)" --target $targets
mkdir -p build-san/findings

failed=0
printf '%-20s %10s %14s %8s %8s %s\n' target execs/s "total execs" cov ft "new corpus inputs"
for name in $targets; do
  # Absolute paths: some targets work in a scratch folder of their own.
  fuzzer="$root/build-san/fuzz/$name"
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$corpus"
  work=$(mktemp -d)
  log=$(mktemp)
  status=0
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$root/build-san/findings/$name-" "$work" "$corpus" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  ft=$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  # Only the inputs that add coverage to the kept corpus stay.
  before=$(ls "$corpus" | wc -l)
  "$fuzzer" -set_cover_merge=1 "$corpus" "$work" >/dev/null 2>&1 || true
  added=$(( $(ls "$corpus" | wc -l) - before ))
  printf '%-20s %10s %14s %8s %8s %s\n' "$name" "${rate:-?}" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$added"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "!! $name found a fault (exit $status): see build-san/findings/$name-*"
    grep -m5 -E 'ERROR|SUMMARY|deadly|timeout' "$log" || true
  fi
  rm -rf "$work" "$log"
done
exit "$failed"
