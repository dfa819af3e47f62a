#!/usr/bin/env bash
# Sets up, builds and starts selin on a copy of the demo data.
#   SELIN_WORK  the working folder (default ~/selin-demo); the demo files are copied there
#               once, so your changes to them survive the next start.
# Only the program and selin-cli are built, in build-run/ (the test command's build/ holds the
# tests, fuzzers and benchmarks as well; neither folder rebuilds the other's work).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
echo "run: checking the packages the build needs"
"$root/scripts/setup.sh"
echo "run: building selin and selin-cli in build-run/ (the first build takes a few minutes)"
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSELIN_TESTS=OFF -DSELIN_BENCH=OFF >/dev/null
cmake --build "$root/build-run" --target selin selin-cli
work="${SELIN_WORK:-$HOME/selin-demo}"
mkdir -p "$work"
if [ -d "$root/demo" ]; then
  cp -rn "$root/demo/." "$work/" 2>/dev/null || true
fi
echo "run: starting selin in $work"
cd "$work"
exec "$root/build-run/gui/selin" "$@"
