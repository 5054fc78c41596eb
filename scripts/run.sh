#!/usr/bin/env bash
# Sets up, builds (release) and starts Tolvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_BUILD_TESTS=OFF
cmake --build build --target tolvane
exec build/bin/tolvane "$@"
