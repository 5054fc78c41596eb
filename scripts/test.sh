#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# the whole test suite through ctest, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The engine's threaded tests (entry points, live input) again under
# ThreadSanitizer, in a small build of their own that holds only the engine, the
# generator and those two tests.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_TSAN=ON -DTOLVANE_BUILD_BENCH=OFF
cmake --build build-tsan -j "$jobs" --target decodeengine_test_engine_api decodeengine_test_capture
# ThreadSanitizer cannot map its shadow memory on kernels with high address
# randomisation; running without randomisation avoids that where setarch can.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  no_aslr=(setarch "$(uname -m)" -R)
fi
"${no_aslr[@]}" ctest --test-dir build-tsan --output-on-failure -R '^decodeengine\.test_(engine_api|capture)$'
