#!/usr/bin/env bash
# Round trips of binary search through two bare pipes, no tester between:
#   bash bench/interactive/pipes.sh [BUILD_DIR] [ROUNDS]   (default: build, 100000)
# Prints how each side ended and the wall time per round trip.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:-$root/build}/bench/interactive
rounds=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$rounds 1" >"$work/input"
: >"$work/answer"
"$dir/pipe_harness" -r "$rounds" "$dir/search_solution" -- \
  "$dir/search_interactor" "$work/input" "$work/output" "$work/answer"
