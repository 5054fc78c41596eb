// Appending points one by one to a graph series. Every append rescans all
// points to recompute both ranges, so n appends cost time proportional to n².
#include "graph/gt_series.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SeriesAppendOneByOne(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GTSeries series(2);
        for (int i = 0; i < count; ++i) {
            // A flight-like track: frame number and a rising then falling height.
            series.AddDataValue(i, i < count / 2 ? i * 5.0 : (count - i) * 5.0);
            series.SetYRange(0, 35000);
            series.SetXRange(0, i);
        }
        benchmark::DoNotOptimize(series.XMax());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SeriesAppendOneByOne)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
