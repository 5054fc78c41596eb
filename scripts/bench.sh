#!/usr/bin/env bash
# Builds the benchmarks in Release and runs the drawing ones, each against its
# raw QPainter floor (and the altitude plot against QCustomPlot), and the decode
# list's cost per line at 10,000 and 200,000 rows, printing the ratios at the
# end of each program. QCustomPlot is installed here for the benchmark only; the
# application never uses it. Extra arguments go to every benchmark program,
# e.g. --benchmark_filter=...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if ! dpkg-query -W -f='${Status}' libqcustomplot-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    libqcustomplot-dev libqcustomplot2.1-qt6
fi
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BUILD_TESTS=OFF
cmake --build build-rel -j "$(nproc)"
# Medians of 21 repetitions, the benchmarks' repetitions interleaved at random
# so that a busy machine slows every benchmark alike.
for b in bench_graph_draw bench_map bench_decode_list; do
  build-rel/bench/$b --benchmark_repetitions=21 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@"
done
