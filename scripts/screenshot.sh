#!/usr/bin/env bash
# Makes docs/window.png, the picture of the window: the real tarnwell under
# Xvfb, right after a run of all tests of a sample task, with the save prompt
# that ends every run. Builds nothing.
#
#   scripts/screenshot.sh [BUILD_DIR] [TASK]     (defaults: build, max)
#
# The run is started by tarnwell's hidden option "--run SETTINGS PROGRAM",
# which accepts the parameters as the parameters dialog would and runs all
# tests once the window is shown. Needs Xvfb, xwininfo and ImageMagick's import
# (scripts/install-deps.sh screenshot).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
task=${2:-max}
bin=$(cd "$build/bin" && pwd)
out="$root/docs/window.png"
for tool in Xvfb xwininfo import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 2; }
done
[ -x "$bin/tarnwell" ] && [ -x "$bin/task-$task" ] && [ -f "$bin/$task.prm" ] || {
  echo "screenshot.sh: $bin lacks tarnwell, task-$task or $task.prm; build first" >&2; exit 2; }

# A free display number.
number=99
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
display=":$number"

config=$(mktemp -d)  # keeps the user's recent-file list out of it
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$config"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done

# The window waits for an answer to "Сохранить содержимое окна?" once the
# run is over: its box, captioned "Zelmar", is the sign to take the picture.
(cd "$bin" && DISPLAY="$display" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
   exec ./tarnwell --run "$task.prm" "./task-$task") &
app_pid=$!
for _ in $(seq 300); do
  if DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep -q '"Zelmar"'; then break; fi
  kill -0 "$app_pid" 2>/dev/null || { echo "screenshot.sh: tarnwell ended early" >&2; exit 1; }
  sleep 0.1
done
sleep 0.5  # let the box paint
mkdir -p "$(dirname "$out")"
DISPLAY="$display" import -window root "$out"
echo "screenshot.sh: wrote $out"
