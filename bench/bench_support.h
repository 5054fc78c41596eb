#pragma once
// The shared entry point of the benchmark programs that need a Qt application,
// and the ratios printed after a run.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A benchmark time set against another one of the same run, e.g. a picture
// against its raw QPainter floor. Names are "function/args" as the console
// shows them, without the repetition suffixes.
struct BenchRatio {
    std::string label;
    std::string numerator;
    std::string denominator;
};

// The display reporter of a run. It hands every call on to the reporter the
// library makes for the command line (--benchmark_format and the console's
// colour and counter flags), so that JSON and CSV output stay whole, and keeps
// each benchmark's real time per iteration: the median when the run was
// repeated, else the single run. --benchmark_out still gets the library's own
// file reporter.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // Call after benchmark::Initialize(), which reads the flags.
    RatioReporter() : m_display(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context &context) override { return m_display->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double seconds = r.real_accumulated_time / (r.iterations > 0 ? double(r.iterations) : 1.0);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_medians[name] = seconds; // the median total over the repetitions' common iteration count
            else if (r.run_type == Run::RT_Iteration && !m_medians.count(name))
                m_single[name] = seconds;
        }
        m_display->ReportRuns(runs);
    }

    void Finalize() override { m_display->Finalize(); }

    // Where the program's own words go: standard output beside the console
    // table, standard error when standard output carries JSON or CSV.
    std::FILE *notes() const {
        return dynamic_cast<const benchmark::ConsoleReporter *>(m_display) ? stdout : stderr;
    }

    // Seconds per iteration of a benchmark, or a negative value when it did not run.
    double seconds(const std::string &name) const {
        if (const auto m = m_medians.find(name); m != m_medians.end())
            return m->second;
        if (const auto s = m_single.find(name); s != m_single.end())
            return s->second;
        return -1;
    }

    void printRatios(const std::vector<BenchRatio> &ratios) const {
        std::FILE *out = notes();
        std::fprintf(out, "\nRatios (%s of real time per iteration):\n",
                     m_medians.empty() ? "single runs" : "medians");
        for (const BenchRatio &r : ratios) {
            const double a = seconds(r.numerator), b = seconds(r.denominator);
            if (a < 0 || b <= 0)
                continue;
            std::fprintf(out, "  %-58s %8.3fx  (%.3f ms / %.3f ms)\n", r.label.c_str(), a / b, a * 1e3,
                         b * 1e3);
        }
        std::fflush(out);
    }

private:
    benchmark::BenchmarkReporter *m_display; // the library's, which it never frees
    std::map<std::string, double> m_medians, m_single;
};

// Runs the benchmarks named on the command line under an offscreen Qt
// application of type App (QGuiApplication for drawing, QApplication for
// widgets), then prints the ratios whose both benchmarks ran. `beforeRun`, when
// given, runs first under the same application with the stream for the
// program's notes, and answers false to stop the program. Answers the
// program's exit status: 1 for an unknown argument or when `beforeRun` stopped.
template <class App>
int runQtBenchmarks(int &argc, char **argv, const std::vector<BenchRatio> &ratios = {},
                    const std::function<bool(std::FILE *notes)> &beforeRun = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    if (beforeRun && !beforeRun(reporter.notes()))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
