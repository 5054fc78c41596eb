// Drawing the altitude plot, set up as the application sets it up, with 20,000
// points through the Qt surface at the canvas's default size. Each iteration
// makes a new picture and draws the whole graph into it, as a paint does.
#include "bench/bench_support.h"
#include "graph/gt_graph.h"
#include "graph/qt_drawing.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

GTGraphPtr altitudeGraph(int points) {
    auto graph = std::make_shared<GTGraph>();
    graph->text(QStringLiteral("Radiosonde Altitude Plot"));
    graph->textColor = QColor(0, 0, 0);
    graph->textFont = QStringLiteral("Times");
    graph->textSize(32);
    graph->titleBottomMargin(10);
    graph->titleVisible = true;
    auto s = std::make_shared<GTSeries>(2);
    s->GridPenSize(1);
    s->GridPenColor(QColor(0, 0, 0));
    s->Name(QStringLiteral("scroller"));
    s->PenColor(QColor(0, 0, 255));
    s->XAxis()->text(QStringLiteral("Frame number (seconds since power on)"));
    s->XAxis()->top(false);
    s->XAxis()->ticksAreValues(false);
    s->XAxis()->tickLabelsVisible(true);
    s->XAxis()->tickIncrement(1000);
    s->YAxis()->text(QStringLiteral("Altitude (meters)"));
    s->YAxis()->right(false);
    s->YAxis()->tickLabelsVisible(true);
    s->YAxis()->tickLabelsVertical(false);
    s->YAxis()->tickIncrement(5000);
    s->SetXRange(0, 12);
    s->SetYRange(0, 35000);
    graph->addSeries(s);
    s->XGridVisible(true);
    s->YGridVisible(true);
    // A flight: ascent to a burst near 30 km at three fifths of the frames,
    // then a faster descent, with a little jitter so the line is not straight.
    const double burst = points * 0.6;
    for (int i = 0; i < points; ++i) {
        const double height = i < burst ? 30000 * i / burst : 30000 * (points - i) / (points - burst);
        s->myDataPoints.push_back(std::make_shared<GTDataPoint>(i, height + 20 * std::sin(i * 0.7)));
    }
    s->fixRanges();
    s->SetYRange(0, 35000);
    s->SetXRange(0, points);
    return graph;
}

void BM_DrawAltitudePlot(benchmark::State &state) {
    const GTGraphPtr graph = altitudeGraph(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QtPicture picture(1082, 505, 32);
        picture.transparent = true;
        graph->Draw(*picture.surface());
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_DrawAltitudePlot)
    ->Arg(20000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
    return runQtBenchmarks<QGuiApplication>(argc, argv);
}
