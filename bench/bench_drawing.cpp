// The drawing layer's cost: lines through the Qt surface on a picture the size
// of a flight plot.
#include "bench/bench_support.h"
#include "draw/qt_drawing.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_QtSurfaceLines(benchmark::State &state) {
    const int count = static_cast<int>(state.range(0));
    QtPicture pic(1082, 505, 32);
    Surface *g = pic.surface();
    g->setForeColor(QColor(0, 0, 255));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const double x = (i * 7) % 1082;
            g->drawLine(x, (i * 13) % 505, (x + 37.5), ((i * 29) % 505) + 0.5);
        }
        benchmark::DoNotOptimize(pic.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QtSurfaceLines)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runQtBenchmarks<QGuiApplication>(argc, argv);
}
