// The guard around handlers and ticks: a failure stops the handler, is reported
// once per run of repeats, and never escapes.
#include "engine/guard.h"

#include <QTest>
#include <stdexcept>
#include <vector>

class TestGuard : public QObject {
    Q_OBJECT

    std::vector<std::string> lines;

private slots:
    void init() {
        lines.clear();
        setHandlerFailureSink([this](const std::string &line) { lines.push_back(line); });
    }
    void cleanup() { setHandlerFailureSink({}); }

    void failureAbandonsTheRest() {
        bool after = false;
        const bool finished = runGuarded("Timer1", [&] {
            throw std::runtime_error("entry point missing");
            after = true;
        });
        QVERIFY(!finished);
        QVERIFY(!after);
        QCOMPARE(lines, std::vector<std::string>{"tolvane: Timer1: entry point missing"});

        QVERIFY(runGuarded("Timer1", [] {}));
        QVERIFY(!runGuarded("other", [] { throw 42; }));
        QCOMPARE(lines.back(), std::string("tolvane: other: unknown failure"));
    }

    void repeatsAreReportedOnce() {
        const auto fail = [](const char *what) { return [what] { throw std::runtime_error(what); }; };
        for (int i = 0; i < 40; ++i)
            runGuarded("Timer1", fail("gone"));
        QCOMPARE(lines.size(), size_t(1));

        // Another place, or another failure at the same place, is reported.
        runGuarded("Timer3", fail("gone"));
        runGuarded("Timer1", fail("stream error"));
        QCOMPARE(lines.size(), size_t(3));

        // After the place finishes once, the same failure is reported again.
        runGuarded("Timer1", [] {});
        runGuarded("Timer1", fail("stream error"));
        QCOMPARE(lines.size(), size_t(4));
    }
};

QTEST_GUILESS_MAIN(TestGuard)
#include "test_guard.moc"
