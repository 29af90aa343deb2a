#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy) over tester/ and solutions/, from the
# compile commands of a build folder: scripts/tidy.sh [BUILD_DIR]
# Fails when it finds anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
if ! run-clang-tidy-14 -p "$dir" -quiet -j "$jobs" "$root/(tester|solutions)/" >"$log" 2>&1 ||
  grep -qE "(warning|error):" "$log"; then
  grep -E "(warning|error):" "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
  echo "clang-tidy: findings above"
  exit 1
fi
echo "clang-tidy: nothing found"
