#pragma once
// The shared entry point of the benchmark programs that need a Qt application.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

// Runs the benchmarks named on the command line under an offscreen Qt
// application of type App (QGuiApplication for drawing, QApplication for
// widgets). Answers the program's exit status: 1 for an unknown argument.
template <class App> int runQtBenchmarks(int &argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
