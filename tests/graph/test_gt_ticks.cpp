// Tick arithmetic: the automatic and manual tick spacing, the tick-label text of
// every tick type, and the bounded stepping that every tick loop relies on.
#include "graph/gt_ticks.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// A formatter whose output wraps the value in angle brackets, so 2.5 gives "<2.5>" and a row can
// tell when the custom formatter was used.
class Bracketing : public GTCustomTickFormatter {
public:
    QString format(double value) override { return QStringLiteral("<") + QString::number(value) + u'>'; }
};
} // namespace

class TestGTTicks : public QObject {
    Q_OBJECT

private slots:
    void figureIncrementCases_data();
    void figureIncrementCases();
    void zeroLengthGivesInfiniteIncrement();

    void tickLabelText_data();
    void tickLabelText();

    void stepperStops_data();
    void stepperStops();
    void stepperWideRangeKeepsExactEnd();
    void stepperBeyondTheCapEnds();
};

void TestGTTicks::figureIncrementCases_data() {
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("tickCount");
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("pixelsPerUnit");

    // 400 px at one tick per 20 px gives a count of 20, an increment of 100 / 20 = 5, and 400 /
    // 100 = 4 px per unit.
    QTest::newRow("automatic, one tick per 20 px") << 100.0 << 0.0 << 400 << false << 0 << 5.0 << 20 << 4.0;
    // At 410 px the increment is 20 px worth of units, 20 x 100 / 410, about 4.878, and is left
    // untidy; 410 / 20 = 20.5 ticks truncate to 20, and 410 / 100 = 4.1 px per unit.
    QTest::newRow("automatic, increment not tidied")
        << 100.0 << 0.0 << 410 << false << 0 << 20 * (100.0 / 410) << 20 << 4.1;
    // Swapped bounds give the same result as ordered ones.
    QTest::newRow("bounds reversed") << 0.0 << 100.0 << 400 << false << 0 << 5.0 << 20 << 4.0;
    // An axis shorter than 20 px gets a count of 0, while the increment is still 20 px worth of
    // units: 20 / 0.1 = 200.
    QTest::newRow("short axis: count 0") << 100.0 << 0.0 << 10 << false << 0 << 200.0 << 0 << 0.1;
    // A manual count of n spans the range with n - 1 gaps: 100 / 4 = 25, and for a count of 2, 100
    // / 1 = 100.
    QTest::newRow("manual count 5 spans the range") << 100.0 << 0.0 << 400 << true << 5 << 25.0 << 5 << 4.0;
    QTest::newRow("manual count 2") << 100.0 << 0.0 << 400 << true << 2 << 100.0 << 2 << 4.0;
    // A count of 0 or below keeps the whole range as the increment and returns the count
    // unchanged.
    QTest::newRow("manual count 0") << 100.0 << 0.0 << 400 << true << 0 << 100.0 << 0 << 4.0;
    QTest::newRow("manual count negative") << 100.0 << 0.0 << 400 << true << -3 << 100.0 << -3 << 4.0;
    // A zero range gives an increment of 1, a count of 1 and 0 px per unit, ignoring any manual
    // count.
    QTest::newRow("zero range") << 7.0 << 7.0 << 400 << false << 0 << 1.0 << 1 << 0.0;
    QTest::newRow("zero range with a count set") << 7.0 << 7.0 << 400 << true << 5 << 1.0 << 1 << 0.0;
}

void TestGTTicks::figureIncrementCases() {
    QFETCH(double, maximum);
    QFETCH(double, minimum);
    QFETCH(int, length);
    QFETCH(bool, manual);
    QFETCH(int, tickCount);
    QFETCH(double, increment);
    QFETCH(int, count);
    QFETCH(double, pixelsPerUnit);
    const GTTickIncrement r = figureIncrement(maximum, minimum, length, manual, tickCount);
    QCOMPARE(r.increment, increment);
    QCOMPARE(r.count, count);
    QCOMPARE(r.pixelsPerUnit, pixelsPerUnit);
}

void TestGTTicks::zeroLengthGivesInfiniteIncrement() {
    // With no pixels the px per unit is 0 and the increment is positive infinity, which the
    // stepper rows show ends a tick loop after one pass.
    const GTTickIncrement r = figureIncrement(100, 0, 0, false, 0);
    QCOMPARE(r.count, 0);
    QCOMPARE(r.pixelsPerUnit, 0.0);
    QVERIFY(std::isinf(r.increment) && r.increment > 0);
}

void TestGTTicks::tickLabelText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("tickType");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("withFormatter");
    QTest::addColumn<QString>("expected");

    const QString dflt = QStringLiteral("-#.0#");
    // 1,700,000,000 s after 1970-01-01 UTC is Tuesday 14 November 2023, 22:13:20.
    const double when = 1700000000;
    // The types are 0, a number in the pattern, 1 to 4, date and time forms in UTC, 5, a percent,
    // and 99, custom; any other type gives an empty string. The default pattern writes no leading
    // zero, so 0 is ".0".
    QTest::newRow("number zero") << 0.0 << 0 << dflt << false << ".0";
    QTest::newRow("number negative") << -60.0 << 0 << dflt << false << "-60.0";
    QTest::newRow("number rounded to two places") << 4.8781 << 0 << dflt << false << "4.88";
    QTest::newRow("number large") << 35000.0 << 0 << dflt << false << "35000.0";
    QTest::newRow("number own pattern") << 7.0 << 0 << "00" << false << "07";
    QTest::newRow("short date") << when << 1 << dflt << false << "14 Nov 2023";
    QTest::newRow("short time") << when << 2 << dflt << false << "22:13:20";
    QTest::newRow("long date") << when << 3 << dflt << false << "Tuesday, 14 November 2023";
    QTest::newRow("long time") << when << 4 << dflt << false << "22:13:20 UTC";
    // A percent multiplies by 100, keeps two decimals and, like the default pattern, drops a
    // leading zero: 0.0017 gives ".17%".
    QTest::newRow("percent") << 0.25 << 5 << dflt << false << "25.00%";
    QTest::newRow("percent below one") << 0.0017 << 5 << dflt << false << ".17%";
    QTest::newRow("percent ignores the pattern") << 1.0 << 5 << "00" << false << "100.00%";
    QTest::newRow("custom formatter") << 2.5 << 99 << dflt << true << "<2.5>";
    QTest::newRow("custom type without formatter") << 2.5 << 99 << dflt << false << "";
    // Type 7 gives an empty string even with a formatter, because the formatter is consulted only
    // for type 99.
    QTest::newRow("unknown type") << 2.5 << 7 << dflt << true << "";
    QTest::newRow("negative type") << 2.5 << -1 << dflt << false << "";
}

void TestGTTicks::tickLabelText() {
    QFETCH(double, value);
    QFETCH(int, tickType);
    QFETCH(QString, format);
    QFETCH(bool, withFormatter);
    QFETCH(QString, expected);
    Bracketing formatter;
    QCOMPARE(formatTickLabel(value, tickType, format, withFormatter ? &formatter : nullptr), expected);
}

void TestGTTicks::stepperStops_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("inc");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("endValue");

    // The limit is excluded: the values 0 to 30000 give 7 passes, and the stepper stops at 35000.
    QTest::newRow("ordinary") << 0.0 << 5000.0 << 35000.0 << 7 << 35000.0;
    QTest::newRow("range shorter than one increment") << 0.0 << 1000.0 << 12.0 << 1 << 1000.0;
    // The passes at 0 to 12000 make 13, ending at 13000, past the limit.
    QTest::newRow("end past the range") << 0.0 << 1000.0 << 12345.0 << 13 << 13000.0;
    QTest::newRow("empty range") << 7.0 << 1.0 << 7.0 << 0 << 7.0;
    QTest::newRow("reversed range") << 10.0 << 1.0 << 0.0 << 0 << 10.0;
    // Near 1e17, adjacent doubles are 16 apart, so adding 5 rounds back to 1e17; the stepper stops
    // after one pass instead of looping forever.
    QTest::newRow("increment too small to advance") << 1e17 << 5.0 << 1e18 << 1 << 1e17;
    // Zero, negative and NaN increments give one pass and leave the value at the start; an
    // infinite increment gives one pass and ends at infinity.
    QTest::newRow("zero increment") << 0.0 << 0.0 << 10.0 << 1 << 0.0;
    QTest::newRow("negative increment") << 0.0 << -1.0 << 10.0 << 1 << 0.0;
    QTest::newRow("NaN increment") << 0.0 << std::nan("") << 10.0 << 1 << 0.0;
    QTest::newRow("infinite increment") << 0.0 << inf << 10.0 << 1 << inf;
}

void TestGTTicks::stepperStops() {
    QFETCH(double, start);
    QFETCH(double, inc);
    QFETCH(double, limit);
    QFETCH(int, passes);
    QFETCH(double, endValue);
    GTTickStepper step(start, inc, limit);
    int n = 0;
    // The n < 1000 guard keeps a stepper that never stops from hanging the test.
    for (; step.inRange() && n < 1000; step.next())
        ++n;
    QCOMPARE(n, passes);
    QCOMPARE(step.value(), endValue);
    // Once the stepper is out of range, next() reports false.
    QVERIFY(!step.next());
}

void TestGTTicks::stepperWideRangeKeepsExactEnd() {
    // 2,000,000 passes of repeated addition: the end value is exact.
    GTTickStepper step(0, 1000, 2e9);
    QVERIFY(step.inRange());
    // runToEnd leaves the stepper out of range with the end value exact.
    step.runToEnd();
    QVERIFY(!step.inRange());
    QCOMPARE(step.value(), 2e9);

    // Repeated addition, not multiplication: 0.1 added ten times stays below 1.
    GTTickStepper tenth(0, 0.1, 1.0);
    int n = 0;
    for (; tenth.inRange(); tenth.next())
        ++n;
    // Ten additions of 0.1 give 0.9999999999999999, still below 1, so an eleventh pass runs and
    // the value ends just above 1.
    QCOMPARE(n, 11);
    QVERIFY(tenth.value() > 1.0);
}

void TestGTTicks::stepperBeyondTheCapEnds() {
    // About 1e12 passes would be needed; the stepper gives up stepping and
    // jumps to the end instead.
    GTTickStepper step(0, 1, 1e12);
    long long n = 0;
    for (; step.inRange(); step.next())
        ++n;
    // kGTMaxTickSteps bounds the passes, and the jump lands at or past the limit but within 5 of
    // it.
    QVERIFY(n <= kGTMaxTickSteps);
    QVERIFY(!step.inRange());
    QVERIFY(step.value() >= 1e12);
    QVERIFY(step.value() < 1e12 + 5);
}

// No application object is created, since the tick code needs none.
QTEST_APPLESS_MAIN(TestGTTicks)
#include "test_gt_ticks.moc"
