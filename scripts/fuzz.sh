#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for a
# bounded time, starting from its seed corpus.
#
#   scripts/fuzz.sh [seconds] [target...]
#
# seconds: how long each target runs (default 30). Targets: fuzz_prefs,
# fuzz_decode_line, fuzz_decode_file, fuzz_wave_header, fuzz_outlines,
# fuzz_graph (default all, one after another). New inputs found go to
# build-fuzz/fuzz/corpus/<target>, failing inputs to build-fuzz/fuzz/artifacts/.
# The exit status is non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_prefs fuzz_decode_line fuzz_decode_file fuzz_wave_header fuzz_outlines fuzz_graph)
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DTOLVANE_FUZZ=ON -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

out=build-fuzz/fuzz
mkdir -p "$out/artifacts"
export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the life of the process; only errors count, not leaks.
export ASAN_OPTIONS=detect_leaks=0
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  echo "== $t for ${seconds}s"
  if ! "$out/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$out/artifacts/$t-" "$out/corpus/$t" "tests/fuzz/corpus/$t" \
       >"$out/$t.log" 2>&1; then
    failed+=("$t")
    echo "   FAILED: see $out/$t.log and $out/artifacts/"
  else
    grep -E "^stat::number_of_executed_units" "$out/$t.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "all clean"
