// The decode list's cost per line when live decodes arrive one line per poll:
// each 25 ms tick appends one row, selects it (which scrolls to it) and then
// lets the event loop run. The list has the main window's size and columns and
// sits on the second page of a tab panel, as on the "History" page; it is
// measured with that page hidden (shown:0, as while another page is on
// screen) and shown (shown:1, the list then paints every poll), holding 10,000
// and 200,000 rows. The cost per line should not grow with the rows: after the runs
// the program prints, for each page, the ratio of the medians, 200,000 rows to
// 10,000.
#include "app/decode_list.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kPollsPerRun = 400;

QStringList decodeCells(int frame) {
    const QString n = QString::number(frame);
    return {QStringLiteral("T1234567"), n,
            QStringLiteral("Sat"),      QStringLiteral("12:34:56"),
            QStringLiteral("52.12345"), QStringLiteral("13.23456"),
            QStringLiteral("12345.6"),  QStringLiteral("7.25"),
            QStringLiteral("85"),       QStringLiteral("5"),
            QStringLiteral("123.4"),    QStringLiteral("77.5"),
            QStringLiteral("12.25"),    n};
}

// Each iteration is one poll of one line: the row's arrival, its selection and
// the event processing that follows before the next tick.
void BM_DecodeListOneLinePerPoll(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    QTabWidget tabs;
    tabs.resize(1100, 550);
    tabs.addTab(new QWidget, QStringLiteral("General"));
    auto *history = new QWidget;
    tabs.addTab(history, QStringLiteral("History"));
    DecodeListView list(14, history);
    list.setColumnWidths(QStringLiteral("60,70,50,*,100,100,100,60,60,60,100,100,100,0"));
    list.setGeometry(8, 8, 1080, 480);
    for (int r = 0; r < rows; ++r)
        list.appendRow(decodeCells(r));
    list.setSelectedRow(rows - 1);
    tabs.setCurrentIndex(static_cast<int>(state.range(1)));
    tabs.show();
    QApplication::processEvents();

    int frame = rows;
    for (auto _ : state) {
        list.setSelectedRow(static_cast<int>(list.appendRow(decodeCells(frame++))));
        QApplication::processEvents();
    }
    state.counters["rows_at_end"] = list.rowCount();
}
BENCHMARK(BM_DecodeListOneLinePerPoll)
    ->ArgNames({"rows", "shown"})
    ->ArgsProduct({{10000, 200000}, {0, 1}})
    ->Iterations(kPollsPerRun)
    ->Repetitions(9)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    const std::string name = "BM_DecodeListOneLinePerPoll/";
    return runQtBenchmarks<QApplication>(argc, argv,
                                         {{"list hidden: cost per line, 200,000 rows / 10,000 rows",
                                           name + "rows:200000/shown:0", name + "rows:10000/shown:0"},
                                          {"list shown: cost per line, 200,000 rows / 10,000 rows",
                                           name + "rows:200000/shown:1", name + "rows:10000/shown:1"}});
}
