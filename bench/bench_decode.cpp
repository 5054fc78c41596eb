// The decode road's cost in the main window: 100,000 decode lines of a flight
// fed through Window1::ProcessDecodeText in polls of 100 lines, as the 25 ms
// tick hands them on, with the window shown on the offscreen platform. Reports
// the median and the slowest cost per line over the polls, the cost of the event
// processing between polls, and the resident memory of the shown empty window
// and at the end.
//
// Argument: the page shown while decoding, 0 "General" (the status labels) or
// 1 "History" (the decode list, which scrolls to every new row).
#include "app/app.h"
#include "app/main_window.h"
#include "bench/bench_support.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"
#include "text/numbers.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kLines = 100000;
constexpr int kLinesPerPoll = 100;

// A flight that climbs 5 m per frame to 30,000 m and falls back at the same
// rate, over and over, drifting east; every line is a plausible track point.
QString flightLine(int frame) {
    const int phase = frame % 12000;
    const double height = phase < 6000 ? 100 + phase * 5.0 : 100 + (12000 - phase) * 5.0;
    return QStringLiteral("T1234567 ") + integerToText(frame) + QStringLiteral(" Sat ") +
           integerToText(10 + frame / 3600 % 14) + u':' + formatNumber(frame / 60 % 60, u"00") + u':' +
           formatNumber(frame % 60, u"00") + u' ' + doubleToText(52.1 + frame * 1e-5) + u' ' +
           doubleToText(13.2 + frame * 2e-5) + u' ' + doubleToText(height) + QStringLiteral(" 7.25 85 ") +
           doubleToText(phase < 6000 ? 5.0 : -5.0) + u' ' + doubleToText(12.5 + frame * 1e-3) +
           QStringLiteral(" 77.5 12.25\n");
}

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return textToDouble(line.mid(6).trimmed()) / 1024.0;
    }
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_DecodeLinesIntoWindow(benchmark::State &state) {
    app().prefsMaximumDistance = 1000;
    app().prefsMaxAltitude = 40000;

    for (auto _ : state) {
        Window1 w;
        // The flight plots' open handlers make these; make them here when not.
        if (!w.grafThing1)
            w.grafThing1 = std::make_shared<GTGraph>();
        if (!w.aSeries)
            w.aSeries = std::make_shared<GTSeries>(0);
        if (!w.ascentSeries)
            w.ascentSeries = std::make_shared<GTSeries>(0);
        w.TabPanel1->setCurrentIndex(static_cast<int>(state.range(0)));
        w.show();
        QApplication::processEvents();
        const double residentBefore = residentMegabytes();

        std::vector<double> perLine, events;
        perLine.reserve(kLines / kLinesPerPoll);
        using Clock = std::chrono::steady_clock;
        for (int first = 1; first <= kLines; first += kLinesPerPoll) {
            // Made outside the timed part and dropped after it, so that the
            // input is not counted as resident memory.
            QString poll;
            for (int frame = first; frame < first + kLinesPerPoll; ++frame)
                poll += flightLine(frame);
            const auto t0 = Clock::now();
            w.ProcessDecodeText(poll);
            const auto t1 = Clock::now();
            QApplication::processEvents();
            const auto t2 = Clock::now();
            perLine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kLinesPerPoll);
            events.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() / kLinesPerPoll);
        }
        state.counters["median_us_per_line"] = median(perLine);
        state.counters["max_us_per_line"] = *std::max_element(perLine.begin(), perLine.end());
        state.counters["last_poll_us_per_line"] = perLine.back();
        state.counters["events_median_us_per_line"] = median(events);
        state.counters["rows"] = w.ListboxDecodes->rowCount();
        state.counters["track_points"] = static_cast<double>(w.mapPoints.size());
        state.counters["resident_MB"] = residentMegabytes();
        state.counters["resident_MB_empty_window"] = residentBefore;
    }
}
BENCHMARK(BM_DecodeLinesIntoWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    return runQtBenchmarks<QApplication>(argc, argv);
}
