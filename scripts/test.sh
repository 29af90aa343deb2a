#!/usr/bin/env bash
# Installs what is missing, checks the style (clang-format, clang-tidy), builds
# Tarnwell twice with warnings as errors (plain with GCC, and with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer), runs every test of both,
# then runs the fuzz targets, which the second build gives too.
#   TARNWELL_FUZZ_SECONDS   how long each fuzz target runs (default 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Each step named with the minutes since the start, for CI's log.
step() { echo "== $1 ($(( SECONDS / 60 )):$(printf %02d $(( SECONDS % 60 ))))"; }
step "installing what is missing"
bash "$root/scripts/install-deps.sh" fuzz
export QT_QPA_PLATFORM=offscreen
# ccache (when CMake finds it): paths taken relative to the clone, so that a
# clone in another folder finds what an earlier one compiled; a missed file
# costs no second run of the preprocessor.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true

step "style"
bash "$root/scripts/format.sh" --check

step "plain build"
bash "$root/scripts/build.sh" "$root/build" -DTARNWELL_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
step "plain tests"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")
step "clang-tidy"
bash "$root/scripts/tidy.sh" "$root/build"

# The sanitized build is the fuzz build (scripts/fuzz.sh). Sanitized programs
# run several times slower: half as many tests at once keep the tests' time
# limits far from what a loaded machine costs.
step "sanitized build"
bash "$root/scripts/fuzz.sh" --build
step "sanitized tests"
(cd "$root/build-fuzz" &&
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt" \
    ctest --output-on-failure -j"$(( $(nproc) / 2 + 1 ))")

# The fuzz targets side by side, each first through its seeds and regression
# cases (which both ctest runs replayed already), then on inputs of its own.
step "fuzzing"
bash "$root/scripts/fuzz.sh" "${TARNWELL_FUZZ_SECONDS:-30}"
step "done"
