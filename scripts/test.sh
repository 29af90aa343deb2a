#!/usr/bin/env bash
# Installs what is missing, checks the style (clang-format, clang-tidy), builds
# Tarnwell twice with warnings as errors (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), runs every test of both, then runs the fuzz
# targets for a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

bash "$root/scripts/format.sh" --check

bash "$root/scripts/build.sh" "$root/build" -DTARNWELL_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
bash "$root/scripts/tidy.sh" "$root/build"

# Sanitized programs run several times slower: half as many tests at once
# keep the tests' time limits far from what a loaded machine costs.
bash "$root/scripts/build.sh" "$root/build-asan" -DTARNWELL_SANITIZE=ON -DTARNWELL_WERROR=ON
(cd "$root/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt" \
    ctest --output-on-failure -j"$(( $(nproc) / 2 + 1 ))")

# The fuzz targets, a minute each, side by side.
bash "$root/scripts/fuzz.sh"
