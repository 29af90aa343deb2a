#!/usr/bin/env bash
# Makes docs/standings.png, the picture of a contest's standings page: a small
# contest over four sample tasks (the sample programs as native submissions,
# sources in C, C++ and Python, a compilation error, a missing submission),
# graded by the real tarnwell-contest, its page shown by headless Chromium
# with one cell's tests open. Builds nothing.
#
#   scripts/standings-screenshot.sh [BUILD_DIR]      (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-build}/bin" && pwd)
command -v chromium >/dev/null || { echo "standings-screenshot.sh: chromium is missing" >&2; exit 2; }
[ -x "$bin/tarnwell-contest" ] || { echo "standings-screenshot.sh: build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for task in cable max money simsum; do
  cp -r "$bin/$task.prm" "$bin/$task" .
done
put() { mkdir -p "subs/$1"; cp "$bin/task-$2" "subs/$1/$2"; }
for task in cable max money simsum; do put "Анна Смирнова" "$task"; done
put "Борис Петров" max; put "Борис Петров" money; put "Борис Петров" cable
put "Вера Кузнецова" simsum; put "Вера Кузнецова" money
mkdir -p "subs/Глеб Орлов" "subs/Дина Волкова"
cat > "subs/Глеб Орлов/simsum.py" <<'PY'
n = int(open('simsum.in').read())
steps = 0
while str(n) != str(n)[::-1] and steps < 999:
    n += int(str(n)[::-1])
    steps += 1
open('simsum.out', 'w').write(str(steps) + '\n')
PY
printf 'int main() { return missing; }\n' > "subs/Глеб Орлов/max.cpp"
cat > "subs/Дина Волкова/max.c" <<'C'
#include <stdio.h>
int main(void) { fprintf(fopen("max.out", "w"), "0 0\n"); return 0; }
C
put "Дина Волкова" cable

"$bin/tarnwell-contest" subs >/dev/null
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --hide-scrollbars --window-size=1000,640)
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
chromium "${flags[@]}" --screenshot="$root/docs/standings.png" \
  "file://$work/results/standings.html#cell=1-1" 2>/dev/null
echo "docs/standings.png written"
