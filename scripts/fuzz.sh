#!/usr/bin/env bash
# Fuzzes the readers and the judge: scripts/fuzz.sh [SECONDS]   (default 60)
#                                   scripts/fuzz.sh --build     (builds, fuzzes nothing)
#
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs
# them all at once, each for SECONDS, starting from its seed corpus and its
# regression cases. Inputs the fuzzer finds go to build-fuzz/fuzz-corpus/ and
# are kept for the next run. A target that crashes fails the whole; its crash
# file is left in build-fuzz/fuzz-crashes/<target>/: once the fault is fixed,
# keep that file in tests/fuzz/regressions/<target>/, where the ctest of the
# plain build replays it.
#
# build-fuzz/ is a whole build with ASan and UBSan (and the fuzzer's coverage
# counters): --build builds all of it, and scripts/test.sh runs every test
# there as its sanitized suite, so that one build gives both. At -O1, without
# the benchmarks, which no test needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
targets=(settings_reader protocol_reader judge font_record)

bash "$root/scripts/install-deps.sh" fuzz
flags="-O1 -gline-tables-only -DNDEBUG"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_FUZZ=ON \
  -DTARNWELL_WERROR=ON -DTARNWELL_WITH_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
if [ "$seconds" = --build ]; then
  cmake --build "$build" -j"$(nproc)"
  exit 0
fi
cmake --build "$build" -j"$(nproc)" --target tarnwell_fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"
pids=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  mkdir -p "$corpus" "$crashes"
  seeds=("$root/tests/fuzz/corpus/$target")
  [ -d "$root/tests/fuzz/regressions/$target" ] && seeds+=("$root/tests/fuzz/regressions/$target")
  "$build/tests/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" \
    </dev/null >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $target: ok ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' \
      "$build/fuzz-$target.log" | grep -o '[0-9]*$' || echo '?') inputs)"
  else
    failed=1
    echo "fuzz $target: FAILED, see $build/fuzz-$target.log" >&2
    tail -n 40 "$build/fuzz-$target.log" >&2
    ls "$build/fuzz-crashes/$target" >&2
  fi
done
exit "$failed"
