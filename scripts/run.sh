#!/usr/bin/env bash
# Sets up, builds and starts selin on a copy of the demo data.
#   SELIN_WORK  the working folder (default ~/selin-demo); the demo files are copied there
#               once, so your changes to them survive the next start.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
work="${SELIN_WORK:-$HOME/selin-demo}"
mkdir -p "$work"
if [ -d "$root/demo" ]; then
  cp -rn "$root/demo/." "$work/" 2>/dev/null || true
fi
cd "$work"
exec "$root/build/gui/selin" "$@"
