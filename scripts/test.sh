#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   0. the format check: every C++ file as .clang-format says (scripts/check_format.sh);
#   1. the normal build (gcc): core, cli and GUI tests under ctest, then the Debian package
#      with its validators and a start of the unpacked package (scripts/check_package.sh);
#   2. a clang build with AddressSanitizer and UndefinedBehaviorSanitizer: the core tests again,
#      then every libFuzzer target for a short time from its seed corpus.
#   SELIN_FUZZ_SECONDS  seconds per fuzz target (default 10)
#   SELIN_FUZZ_SEED     the fuzzers' random seed (default 1, so every run replays the same
#                       inputs and a test run passes or fails the same way; set another seed,
#                       or 0 for a random one, and more seconds to look for new faults)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
echo "== format"
"$root/scripts/check_format.sh"
echo "== build (gcc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELIN_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
echo "== package"
"$root/scripts/check_package.sh" build

echo "== build (clang, address and undefined-behaviour sanitizers, fuzzers)"
CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSELIN_SANITIZE=ON -DSELIN_FUZZ=ON -DSELIN_GUI=OFF -DSELIN_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
echo "== tests under sanitizers"
(cd build-san && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

echo "== fuzzing"
seconds="${SELIN_FUZZ_SECONDS:-10}"
seed="${SELIN_FUZZ_SEED:-1}"
for fuzzer in build-san/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  echo "-- $name (${seconds}s)"
  "$fuzzer" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" 2>"$corpus.log" || { tail -50 "$corpus.log"; exit 1; }
  tail -1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
echo "== all tests passed"
