#!/usr/bin/env bash
# The main job: installs what is missing, builds Tarnwell, and tests the six
# sample programs on their sample tasks, printing each report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build"
cd "$root/build/bin"
for task in money nnum max simsum cable crossout; do
  echo "== $task.prm: task-$task"
  ./tarnwell-run "$task.prm" "./task-$task" || true
  echo
done
