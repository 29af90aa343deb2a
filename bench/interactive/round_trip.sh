#!/usr/bin/env bash
# Round trips of binary search between a program and an interactor, side by
# side in one run: joined by two bare pipes (pipe_harness), and as an
# interactive task through tarnwell-run (in the sandbox, and without it).
#   bash bench/interactive/round_trip.sh [BUILD_DIR] [ROUNDS] [REPEATS]
# Prints the microseconds per round trip of each, the best of REPEATS, and
# the ratio of tarnwell-run's to the bare pipes'.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-100000}
repeats=${3:-3}
dir=$build/bench/interactive
run=$build/bin/tarnwell-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$rounds 1" >"$work/t1.in"
: >"$work/t1.ans"
printf '1 60\ntask.in\ntask.out\nt1.in t1.ans 1 0\ninteractor %s\n' "$dir/search_interactor" \
  >"$work/task.prm"

# The task must pass before it is timed.
(cd "$work" && "$run" task.prm "$dir/search_solution" >/dev/null) ||
  { echo "tarnwell-run did not pass the round-trip task" >&2; exit 1; }

seconds() { local start=$EPOCHREALTIME; "$@" >/dev/null 2>&1; echo "$start $EPOCHREALTIME"; }
per_trip() { awk -v r="$rounds" '{ printf "%.2f", ($2 - $1) * 1e6 / r }'; }
best() { sort -n | head -1; }

bare=() sandboxed=() plain=()
for ((i = 0; i < repeats; i++)); do
  bare+=("$(seconds "$dir/pipe_harness" "$dir/search_solution" -- "$dir/search_interactor" \
    "$work/t1.in" "$work/out" "$work/t1.ans" | per_trip)")
  sandboxed+=("$(cd "$work" && seconds "$run" task.prm "$dir/search_solution" | per_trip)")
  plain+=("$(cd "$work" && seconds "$run" --no-sandbox task.prm "$dir/search_solution" | per_trip)")
done
b=$(printf '%s\n' "${bare[@]}" | best)
s=$(printf '%s\n' "${sandboxed[@]}" | best)
p=$(printf '%s\n' "${plain[@]}" | best)
echo "bare pipes:            $b us per round trip"
echo "tarnwell-run:          $s us per round trip ($(awk -v a="$s" -v b="$b" 'BEGIN { printf "%.2f", a / b }')x)"
echo "tarnwell-run, no box:  $p us per round trip ($(awk -v a="$p" -v b="$b" 'BEGIN { printf "%.2f", a / b }')x)"
