#!/usr/bin/env bash
# Checks that the tracked C++ files are formatted as .clang-format says; names those that are
# not and exits 1. `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
status=0
while IFS= read -r -d '' f; do
  if ! "$format" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "check_format: not formatted: $f"
    status=1
  fi
done < <(git ls-files -z '*.cpp' '*.h')
exit $status
