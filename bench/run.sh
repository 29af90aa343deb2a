#!/usr/bin/env bash
# Builds Tarnwell and runs every benchmark of bench/, then sums up their ratios.
#   bench/run.sh [BUILD_DIR]      (default: build-bench beside bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-bench}

# With the window: one benchmark times it against tarnwell-run.
if [ -x "$root/scripts/build.sh" ] || [ -f "$root/scripts/build.sh" ]; then
  bash "$root/scripts/build.sh" "$dir" -DTARNWELL_WITH_UI=ON -DTARNWELL_SANITIZE=OFF
else
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_WITH_UI=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)"
fi

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
status=0
for bench in "$dir"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "== $name"
  if ! "$bench" | tee -a "$summary"; then
    echo "$name failed" | tee -a "$summary"
    status=1
  fi
  echo
done

echo "== ratios"
grep -E '^ratio |failed$' "$summary" || true
# The money benchmark prints its ratios as a table.
if [ -x "$dir/bench/bench_money" ]; then
  echo "(bench_money: see the ratio column of its table above)"
fi
exit $status
