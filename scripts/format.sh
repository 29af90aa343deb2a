#!/usr/bin/env bash
# clang-format over the sources: scripts/format.sh [--check]
#   without --check: formats every file in place;
#   with --check:    changes nothing and fails, naming the files, when one drifted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- 'tester/*.cpp' 'tester/*.h' 'solutions/*.cpp' \
  'solutions/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" != --check ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
drifted=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || drifted+=("$f")
done
if [ ${#drifted[@]} -gt 0 ]; then
  echo "clang-format: these files drifted (bash scripts/format.sh mends them):"
  printf '  %s\n' "${drifted[@]}"
  exit 1
fi
echo "clang-format: ${#files[@]} files as formatted"
