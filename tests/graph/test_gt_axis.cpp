// The axis model: constructor defaults, the paired views of one flag, the
// increment and formatter bookkeeping, and the band measurement with the
// recording surface's fixed metrics (12-point text: height 14, 6.75 px a
// character).
#include "graph/gt_axis.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>
#include <cmath>

namespace {
// Formats every value as the one character "x". At 6.75 px a character, each label measures 6 px
// once truncated.
class Fixed : public GTCustomTickFormatter {
public:
    QString format(double) override { return QStringLiteral("x"); }
};
} // namespace

class TestGTAxis : public QObject {
    Q_OBJECT

private slots:
    void constructorDefaults();
    void sideAndTitleViews();
    void incrementAndCountBookkeeping();
    void customFormatterSwitchesType();
    void rangeStoredUnchecked();

    void bandDepth_data();
    void bandDepth();
    void measuresOnlyItsOwnDirection();
    void glitchRangesMeasureInBoundedTime();
};

// The type decides the starting side and title: type 2 starts at the bottom with a horizontal
// title, type 1 starts on the left, and types 1 and 3 start without a horizontal title.
void TestGTAxis::constructorDefaults() {
    GTAxis x(2), y(1), other(3);
    QVERIFY(x.horizontalTitle());
    QVERIFY(!y.horizontalTitle());
    QVERIFY(!other.horizontalTitle());
    QCOMPARE(x.Resolution(), 72);
    QCOMPARE(x.textSize(), 12);
    QCOMPARE(x.textFont, QStringLiteral("System"));
    QCOMPARE(x.textColor, QColor(0, 0, 0));
    QVERIFY(x.visible());
    QVERIFY(x.ticksVisible);
    QVERIFY(x.tickLabelsVisible());
    QCOMPARE(x.tickSpacing(), 3);
    QCOMPARE(x.majorTickSize(), 4);
    QCOMPARE(x.tickLabelFormat(), QStringLiteral("-#.0#"));
    QCOMPARE(x.baselinePenSize(), 1);
    QCOMPARE(x.baseLineColor(), QColor(0, 0, 0));
    QVERIFY(!x.baseLineVisible());
    QCOMPARE(x.GridPenSize(), 0);
    QCOMPARE(x.innerMargin(), 0);
    QCOMPARE(x.tickType(), 0);
    QVERIFY(!x.hasCustomTickIncrement());
    QVERIFY(!x.ticksAreValues());
    QVERIFY(!x.skipLastTickLabel);
    QVERIFY(x.bottom());
    QVERIFY(y.left());
}

// Each side and title pair is one flag seen from two ends, so clearing one view turns the other
// on.
void TestGTAxis::sideAndTitleViews() {
    GTAxis a(2);
    a.bottom(false);
    QVERIFY(a.top());
    a.top(false);
    QVERIFY(a.bottom());
    a.right(true);
    QVERIFY(!a.left());
    a.left(true);
    QVERIFY(!a.right());
    a.verticalTitle(true);
    QVERIFY(!a.horizontalTitle());
    a.horizontalTitle(true);
    QVERIFY(!a.verticalTitle());
    // The setter is spelled baseLinePenSize and the getter baselinePenSize; both reach the same
    // value.
    a.baseLinePenSize(3);
    QCOMPARE(a.baselinePenSize(), 3);
}

// Clearing the increment only drops the custom flag; the getter still reports the last value that
// was set.
void TestGTAxis::incrementAndCountBookkeeping() {
    GTAxis a(1);
    a.tickIncrement(5000);
    QVERIFY(a.hasCustomTickIncrement());
    QCOMPARE(a.tickIncrement(), 5000.0);
    a.clearTickIncrement();
    QVERIFY(!a.hasCustomTickIncrement());
    QCOMPARE(a.tickIncrement(), 5000.0);
}

void TestGTAxis::customFormatterSwitchesType() {
    ScopedRecordingPictures recording;
    GTAxis a(1);
    a.SetRange(0, 10);
    a.tickIncrement(5);
    a.CustomFormatter(std::make_shared<Fixed>());
    // Installing a formatter sets the tick type to 99, and the width below uses that formatter's
    // labels.
    QCOMPARE(a.tickType(), 99);
    // Labels "x" and "x": 6 px wide.
    QCOMPARE(a.width(100), 14 + 7 + 6);
    // Type 0 goes back to the "-#.0#" format. The label "10.0" at the maximum is not measured, so
    // "5.0" (20.25 px) is the widest.
    a.tickType(0);
    QCOMPARE(a.width(100), 14 + 7 + 20); // ".0", "5.0"
    a.tickType(99);
    QCOMPARE(a.width(100), 14 + 7 + 6); // the formatter was kept
    // Removing the formatter keeps type 99. Its labels are then empty, so only the title's 14 and
    // the ticks' 7 remain.
    a.CustomFormatter(nullptr);
    QCOMPARE(a.tickType(), 99);
    QCOMPARE(a.width(100), 14 + 7 + 0); // no formatter: empty labels
}

// A reversed range is stored as given, neither swapped nor refused.
void TestGTAxis::rangeStoredUnchecked() {
    GTAxis a(2);
    a.SetRange(10, 0);
    QCOMPARE(a.minimum(), 10.0);
    QCOMPARE(a.maximum(), 0.0);
}

// Each row sets up an axis and measures it with `length`; `measure` is
// "height" or "width".
void TestGTAxis::bandDepth_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("turnedTitle");
    QTest::addColumn<bool>("turnedLabels");
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<int>("innerMargin");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment"); // NaN: none set
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");

    // The X axis (type 2) is measured by its height and the Y axis (type 1) by its width.
    const QString h = QStringLiteral("height"), w = QStringLiteral("width");
    // X axis: title th, ticks 3 + 4, labels th.
    QTest::newRow("X default") << 2 << h << 72 << "Frame" << false << false << true << true << 0 << 0.0
                               << 12.0 << 1000.0 << 505 << 14 + 7 + 14;
    // A horizontal title reserves the text height even when empty: 14 + 7 + 14 = 35.
    QTest::newRow("X empty horizontal title still reserves th")
        << 2 << h << 72 << "" << false << false << true << true << 0 << 0.0 << 12.0 << 1000.0 << 505 << 35;
    // A turned title with no text reserves nothing, leaving ticks 7 + labels 14 = 21.
    QTest::newRow("X turned empty title reserves nothing")
        << 2 << h << 72 << "" << true << false << true << true << 0 << 0.0 << 12.0 << 1000.0 << 505 << 21;
    // A turned title lies across the band, so its truncated width stands in for the title's 14.
    QTest::newRow("X turned title across the band") // "Frame": 33.75
        << 2 << h << 72 << "Frame" << true << false << true << true << 0 << 0.0 << 12.0 << 1000.0 << 505
        << 33 + 7 + 14;
    // Without ticks the 7 px of tick space and spacing goes: 14 + 14 = 28.
    QTest::newRow("X without ticks") << 2 << h << 72 << "Frame" << false << false << false << true << 0 << 0.0
                                     << 12.0 << 1000.0 << 505 << 28;
    // Without labels their 14 goes: 14 + 7 = 21.
    QTest::newRow("X without labels") << 2 << h << 72 << "Frame" << false << false << true << false << 0
                                      << 0.0 << 12.0 << 1000.0 << 505 << 21;
    // The inner margin adds straight on: 35 + 5 = 40.
    QTest::newRow("X inner margin") << 2 << h << 72 << "Frame" << false << false << true << true << 5 << 0.0
                                    << 12.0 << 1000.0 << 505 << 40;
    // Turned labels take the width of the widest label. "35000.0" sits at the maximum and is
    // skipped, so "30000.0" gives 47.
    QTest::newRow("X turned labels: widest stepped label") // "30000.0": 47.25
        << 2 << h << 72 << "Frame" << false << true << true << true << 0 << 0.0 << 35000.0 << 5000.0 << 505
        << 14 + 7 + 47;
    // Every metric scales by resolution over 72, so 144 dpi doubles each part.
    QTest::newRow("X at 144 dpi") // th 28, ticks 6 + 8
        << 2 << h << 144 << "Frame" << false << false << true << true << 0 << 0.0 << 12.0 << 1000.0 << 505
        << 28 + 14 + 28;
    // At 100 dpi the label height 19.44 and the ticks' 9.72 are added first and truncated once to
    // 28, not truncated part by part.
    QTest::newRow("X at 100 dpi truncates the tick block once") // th 19, trunc(19 + 9.72)
        << 2 << h << 100 << "Frame" << false << false << true << true << 0 << 0.0 << 12.0 << 1000.0 << 505
        << 28 + 19;
    // Y axis: turned title th, ticks 7, horizontal labels by their widest.
    QTest::newRow("Y altitude plot") // ".0" ... "30000.0", not "35000.0"
        << 1 << w << 72 << "Altitude (meters)" << true << false << true << true << 0 << 0.0 << 35000.0
        << 5000.0 << 1082 << 14 + 7 + 47;
    // Labels step by 10 from -60 to 10, and "-60.0" is the widest of them.
    QTest::newRow("Y vertical-velocity plot") // "-60.0": 33.75
        << 1 << w << 72 << "Vertical Velocity" << true << false << true << true << 0 << -60.0 << 20.0 << 10.0
        << 1082 << 14 + 7 + 33;
    QTest::newRow("Y label at the maximum not measured") // ".0", "50000.0"; not "100000.0"
        << 1 << w << 72 << "" << true << false << true << true << 0 << 0.0 << 100000.0 << 50000.0 << 1082
        << 14 + 7 + 47;
    QTest::newRow("Y horizontal title across the band") // "Alt": 20.25
        << 1 << w << 72 << "Alt" << false << false << true << true << 0 << 0.0 << 35000.0 << 5000.0 << 1082
        << 20 + 7 + 47;
    // Labels turned on a Y axis stand upright across the band, so they take only the text height,
    // 14.
    QTest::newRow("Y turned labels take th") << 1 << w << 72 << "Alt" << true << true << true << true << 0
                                             << 0.0 << 35000.0 << 5000.0 << 1082 << 14 + 7 + 14;
    // When the minimum equals the maximum there is no label to measure, leaving 14 + 7 = 21.
    QTest::newRow("Y empty range measures no label")
        << 1 << w << 72 << "Alt" << true << false << true << true << 0 << 7.0 << 7.0 << 1.0 << 1082 << 21;
    // A reversed range, stored unchecked, also yields no label: 21.
    QTest::newRow("Y reversed range measures no label")
        << 1 << w << 72 << "Alt" << true << false << true << true << 0 << 10.0 << 0.0 << 1.0 << 1082 << 21;
    // With no increment set, one is chosen from the length: 0..100 on 400 px steps by 5, and
    // "95.0" is 4 × 6.75 = 27.
    QTest::newRow("Y automatic increment from the length") // 0..100 on 400 px: by 5, widest "95.0"
        << 1 << w << 72 << "Alt" << true << false << true << true << 0 << 0.0 << 100.0 << std::nan("") << 400
        << 14 + 7 + 27;
    // Near 1e17 an added 5 is lost to double rounding, so stepping cannot advance. Only the
    // 20-character first label is measured: 20 × 6.75 = 135.
    QTest::newRow("Y increment too small to advance") // only "100000000000000000.0"
        << 1 << w << 72 << "" << true << false << true << true << 0 << 1e17 << 1e18 << 5.0 << 400
        << 14 + 7 + 135;
    // A zero increment measures just the first label, ".0": 13.5, truncated to 13.
    QTest::newRow("Y zero increment") // only ".0"
        << 1 << w << 72 << "" << true << false << true << true << 0 << 0.0 << 10.0 << 0.0 << 400
        << 14 + 7 + 13;
}

void TestGTAxis::bandDepth() {
    QFETCH(int, type);
    QFETCH(QString, measure);
    QFETCH(int, resolution);
    QFETCH(QString, title);
    QFETCH(bool, turnedTitle);
    QFETCH(bool, turnedLabels);
    QFETCH(bool, ticks);
    QFETCH(bool, labels);
    QFETCH(int, innerMargin);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(int, length);
    QFETCH(int, expected);

    // Measuring must run inside this scope so that the recording surface's fixed metrics apply.
    ScopedRecordingPictures recording;
    GTAxis a(type);
    a.Resolution(resolution);
    a.text(title);
    a.verticalTitle(turnedTitle);
    a.tickLabelsVertical(turnedLabels);
    a.ticksVisible = ticks;
    a.tickLabelsVisible(labels);
    a.innerMargin(innerMargin);
    a.SetRange(minimum, maximum);
    // A NaN row leaves the increment unset, so the automatic increment is used.
    if (!std::isnan(increment))
        a.tickIncrement(increment);
    const int depth = measure == u"height" ? a.height(length) : a.width(length);
    QCOMPARE(depth, expected);
    // A hidden axis takes no room.
    a.visible(false);
    QCOMPARE(measure == u"height" ? a.height(length) : a.width(length), 0);
}

// Each axis measures only the direction it lies across: type 2 only height, type 1 only width,
// type 3 neither.
void TestGTAxis::measuresOnlyItsOwnDirection() {
    ScopedRecordingPictures recording;
    GTAxis x(2), y(1), other(3);
    x.SetRange(0, 10);
    y.SetRange(0, 10);
    other.SetRange(0, 10);
    QVERIFY(x.height(100) > 0);
    QCOMPARE(x.width(100), 0);
    QVERIFY(y.width(100) > 0);
    QCOMPARE(y.height(100), 0);
    QCOMPARE(other.height(100), 0);
    QCOMPARE(other.width(100), 0);
}

// A range of 0..2e9 stepped by 1 means two billion labels. Its widest, 12 characters × 6.75 = 81,
// must still be found quickly.
void TestGTAxis::glitchRangesMeasureInBoundedTime() {
    ScopedRecordingPictures recording;
    QElapsedTimer timer;
    timer.start();
    // Two billion labels of 1: the longest, "1999999999.0" (81 px), is measured.
    GTAxis a(1);
    a.SetRange(0, 2e9);
    a.tickIncrement(1);
    QCOMPARE(a.width(400), 14 + 7 + 81);
    // Two million labels of 1000: "1999999000.0" is measured as well.
    a.tickIncrement(1000);
    QCOMPARE(a.width(400), 14 + 7 + 81);
    // Both measurements together must finish within five seconds.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestGTAxis)
#include "test_gt_axis.moc"
