// The toolkit's model objects: data points (values, totals, swapping, label
// placement), free labels, the series' point list and range bookkeeping, and
// the graph's series list.
#include "graph/gt_graph.h"
#include "tests/support/recording_drawing.h"

#include <QRegularExpression>
#include <QtTest>
#include <cmath>

// Slots run in declaration order: data points first, then free labels, then series, then the graph
// that holds series.
class TestGTSeries : public QObject {
    Q_OBJECT

private slots:
    void dataPointValues();
    void dataPointLabelPlacement_data();
    void dataPointLabelPlacement();
    void dataPointLabelScales();

    void freeLabelClampsOnlyInSetters();
    void freeLabelRender();

    void newSeries();
    void appendingRecomputesRanges();
    void setRangeHoldsUntilNextChange();
    void notANumberNeverReplacesABound();
    void removeOutOfRangeDoesNothing_data();
    void removeOutOfRangeDoesNothing();
    void removingTheOnlyPointKeepsItsRanges();
    void emptiedListKeepsRanges();
    void extraValuesWidenRanges();
    void swapLeavesRanges();
    void addDataPointSharesAndRefusesNone();
    void settingsReachPointsAndAxes();

    void graphSeriesLookup();
    void graphAddsNoMissingObject();
    void drawGivesEveryPointTheResolution_data();
    void drawGivesEveryPointTheResolution();
    void normalizeRanges();
};

void TestGTSeries::dataPointValues() {
    // A point made from two numbers holds one X value and one Y value, a text size of 10 and the
    // base resolution 72.
    GTDataPoint p(3, 4);
    QCOMPARE(p.XValue(), 3.0);
    QCOMPARE(p.YValue(), 4.0);
    QCOMPARE(p.XValueCount(), 1);
    QCOMPARE(p.YValueCount(), 1);
    QCOMPARE(p.XTotal(), 3.0);
    QCOMPARE(p.YTotal(), 4.0);
    QCOMPARE(p.textSize, 10);
    QCOMPARE(p.Resolution(), 72);

    // extraYValue appends, so the Y list is 4, 5, 6, and YTotal sums all of it: 4 + 5 + 6 = 15.
    p.extraYValue(5);
    p.extraYValue(6);
    QCOMPARE(p.YValueCount(), 3);
    QCOMPARE(p.YValue(2), 6.0);
    // Indexes outside the list read as 0 rather than failing, on either side and also on the
    // one-value X list.
    QCOMPARE(p.YValue(3), 0.0);
    QCOMPARE(p.YValue(-1), 0.0);
    QCOMPARE(p.XValue(1), 0.0);
    QCOMPARE(p.YTotal(), 15.0);

    // swapXY exchanges whole lists, so X becomes 4, 5, 6 and Y the single 3; a second swap
    // restores both lists and leaves the totals unchanged.
    p.swapXY();
    QCOMPARE(p.XValueCount(), 3);
    QCOMPARE(p.XValue(0), 4.0);
    QCOMPARE(p.XValue(1), 5.0);
    QCOMPARE(p.XValue(2), 6.0);
    QCOMPARE(p.YValueCount(), 1);
    QCOMPARE(p.YValue(), 3.0);
    p.swapXY();
    QCOMPARE(p.XValueCount(), 1);
    QCOMPARE(p.XValue(), 3.0);
    QCOMPARE(p.YTotal(), 15.0);
}

// A 100 x 50 picture; 10-point text: ascent 8, height 11, 5.625 px a
// character, so "abcd" is 22.5 px wide. `shapeX` is the middle of the text's
// baseline, -1 when nothing is added.
void TestGTSeries::dataPointLabelPlacement_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("shapeX");
    QTest::addColumn<int>("baseline");

    QTest::newRow("empty text") << "" << 100 << 10 << 20 << -1.0 << 0;
    // The text fits when it starts at x = 10: it spans 10 to 32.5, and its middle is 10 + 22.5 / 2
    // = 21.25.
    QTest::newRow("starts at the point") << "abcd" << 100 << 10 << 20 << 10 + 11.25 << 20;
    // Starting at 90 the text would reach 112.5, past 100, so it ends at the point instead; 90 -
    // 22.5 = 67.5 is expected as a left edge of 67.
    QTest::newRow("ends at the point near the right edge") << "abcd" << 100 << 90 << 20 << 67 + 11.25 << 20;
    // In a 30 px picture, starting at 15 overruns and ending at 15 starts at -7.5, so the text is
    // centred on the point: 15 - 11.25 = 3.75, expected as 3.
    QTest::newRow("centred when neither fits") << "abcd" << 30 << 15 << 20 << 3 + 11.25 << 20;
    // Twenty-one characters take 21 x 5.625 = 118.125 px, wider than 100, so nothing is drawn.
    QTest::newRow("wider than the picture") << "abcdefghijklmnopqrstu" << 100 << 50 << 20 << -1.0 << 0;
    // At y = 5 the expected baseline is 13, which is 5 plus the ascent 8.
    QTest::newRow("top margin moves the baseline down") << "abcd" << 100 << 10 << 5 << 21.25 << 13;
    // At y = 45 in a 50 px picture the expected baseline is 37, which is 45 minus the ascent 8.
    QTest::newRow("bottom edge moves the baseline up") << "abcd" << 100 << 10 << 45 << 21.25 << 37;
    // A point one pixel outside any edge of the 100 x 50 picture draws nothing.
    QTest::newRow("left of the picture") << "abcd" << 100 << -1 << 20 << -1.0 << 0;
    QTest::newRow("right of the picture") << "abcd" << 100 << 101 << 20 << -1.0 << 0;
    QTest::newRow("above the picture") << "abcd" << 100 << 10 << -1 << -1.0 << 0;
    QTest::newRow("below the picture") << "abcd" << 100 << 10 << 51 << -1.0 << 0;
}

void TestGTSeries::dataPointLabelPlacement() {
    QFETCH(QString, text);
    QFETCH(int, pictureWidth);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, shapeX);
    QFETCH(int, baseline);

    // While this object lives, pictureFactory() gives recording pictures, whose shapes list can be
    // inspected after the render.
    ScopedRecordingPictures recording;
    const auto picture = pictureFactory().newPicture(pictureWidth, 50, 0);
    GTDataPoint p(0, 0);
    p.text = text;
    p.textColor = QColor(10, 20, 30);
    p.Render(*picture, x, y);
    // A negative shapeX marks the rows where no shape may be recorded.
    if (shapeX < 0) {
        QVERIFY(picture->shapes.empty());
        return;
    }
    QCOMPARE(picture->shapes.size(), size_t(1));
    const VectorShape &s = picture->shapes.front();
    QCOMPARE(int(s.kind), int(VectorShape::Kind::Text));
    QCOMPARE(s.text, text);
    QCOMPARE(s.x, shapeX);
    // The shape's y is the text baseline, not the point's y.
    QCOMPARE(s.y, double(baseline));
    QCOMPARE(s.textSize, 10.0);
    QCOMPARE(s.fillColor, QColor(10, 20, 30));
    // With no font set, the label uses "System".
    QCOMPARE(s.textFont, QStringLiteral("System"));
}

void TestGTSeries::dataPointLabelScales() {
    ScopedRecordingPictures recording;
    const auto picture = pictureFactory().newPicture(200, 100, 0);
    GTDataPoint p(0, 0);
    p.text = QStringLiteral("ab");
    // At 144 the 10-point text is scaled by 144 / 72 = 2 to 20 points, and each character doubles
    // to 11.25 px.
    p.Resolution(144);
    p.Render(*picture, 10, 40);
    QCOMPARE(picture->shapes.size(), size_t(1));
    QCOMPARE(picture->shapes.front().textSize, 20.0);
    QCOMPARE(picture->shapes.front().x, 10 + 11.25); // "ab" at 20 points: 22.5 px
}

void TestGTSeries::freeLabelClampsOnlyInSetters() {
    // The constructor keeps values outside 0..1 as given; only the x and y setters clamp them, 1.5
    // to 1 and -0.2 to 0.
    GTLabel l(1.5, -2, QStringLiteral("t"));
    QCOMPARE(l.x(), 1.5);
    QCOMPARE(l.y(), -2.0);
    l.x(1.5);
    l.y(-0.2);
    QCOMPARE(l.x(), 1.0);
    QCOMPARE(l.y(), 0.0);
    l.x(0.25);
    QCOMPARE(l.x(), 0.25);
    QCOMPARE(l.textSize(), 12);
    QCOMPARE(l.Resolution(), 72);
}

void TestGTSeries::freeLabelRender() {
    RecordingSurface g(400, 300);
    GTLabel l(0.5, 0.25, QStringLiteral("note"));
    l.textFont = QStringLiteral("Times");
    l.textColor = QColor(255, 0, 0);
    l.Render(g, 10, 20, 201, 101);
    // 0.5 x 201 + 10 = 110.5 and 0.25 x 101 + 20 = 45.25, truncated.
    QCOMPARE(g.log(), QStringList{QStringLiteral("string 110 45 \"note\" #ff0000 Times 12")});
    g.clear();
    // Resolution 144 doubles the text size 12 to 24, and x = y = 1 place the text at 10 + 200 =
    // 210 and 20 + 100 = 120.
    l.Resolution(144);
    l.x(1);
    l.y(1);
    l.Render(g, 10, 20, 200, 100);
    QCOMPARE(g.log(), QStringList{QStringLiteral("string 210 120 \"note\" #ff0000 Times 24")});
}

void TestGTSeries::newSeries() {
    // The argument is the series type; with no points, every bound is 0.
    GTSeries s(2);
    QCOMPARE(s.Count(), 0);
    QCOMPARE(s.Type(), 2);
    QCOMPARE(s.XMin(), 0.0);
    QCOMPARE(s.XMax(), 0.0);
    QCOMPARE(s.YMin(), 0.0);
    QCOMPARE(s.YMax(), 0.0);
    // "Series " and the clock's tick count as a whole number.
    QVERIFY2(QRegularExpression(QStringLiteral("^Series [0-9]+$")).match(s.Name()).hasMatch(),
             qPrintable(s.Name()));
    QCOMPARE(s.PenSize(), 1);
    QCOMPARE(s.PenColor(), QColor(0, 0, 0));
    QCOMPARE(s.PlotSymbolSize(), 2);
    QCOMPARE(s.textSize, 9);
    QVERIFY(!s.XGridVisible());
    QVERIFY(!s.dataLabelsVisible);
    // Each series owns both axes from the start, each with a grid pen of 1.
    QVERIFY(s.XAxis() && s.YAxis());
    QCOMPARE(s.XAxis()->GridPenSize(), 1);
    QCOMPARE(s.YAxis()->GridPenSize(), 1);
    QVERIFY(s.XAxis()->horizontalTitle()); // an X axis
    QVERIFY(!s.YAxis()->horizontalTitle());
    QCOMPARE(s.XAxis(), s.XAxis()); // the same object every time
}

void TestGTSeries::appendingRecomputesRanges() {
    GTSeries s(2);
    // A single point is both minimum and maximum, and the bounds are handed to the axes as well.
    s.AddDataValue(5, 7);
    QCOMPARE(s.Count(), 1);
    QCOMPARE(s.XMin(), 5.0);
    QCOMPARE(s.XMax(), 5.0);
    QCOMPARE(s.YMin(), 7.0);
    QCOMPARE(s.YMax(), 7.0);
    QCOMPARE(s.XAxis()->minimum(), 5.0);
    QCOMPARE(s.YAxis()->maximum(), 7.0);

    GTSeries t(0);
    // With two points the bounds span both: X from 1 to 3 and Y from -2 to 10.
    t.AddDataValue(1, 10);
    t.AddDataValue(3, -2);
    QCOMPARE(t.XMin(), 1.0);
    QCOMPARE(t.XMax(), 3.0);
    QCOMPARE(t.YMin(), -2.0);
    QCOMPARE(t.YMax(), 10.0);
    QCOMPARE(t.YAxis()->minimum(), -2.0);
    QCOMPARE(t.YAxis()->maximum(), 10.0);
}

void TestGTSeries::setRangeHoldsUntilNextChange() {
    GTSeries s(2);
    s.AddDataValue(100, 500);
    // A set range holds only until the point list changes: the next AddDataValue recomputes every
    // bound from the two points, so Y becomes 500 to 800 and the set 35000 is gone.
    s.SetYRange(0, 35000);
    s.SetXRange(0, 100);
    QCOMPARE(s.YMax(), 35000.0);
    QCOMPARE(s.YAxis()->maximum(), 35000.0);
    s.AddDataValue(200, 800);
    QCOMPARE(s.YMin(), 500.0);
    QCOMPARE(s.YMax(), 800.0);
    QCOMPARE(s.XMin(), 100.0);
    QCOMPARE(s.YAxis()->maximum(), 800.0);

    // Reversed ranges are stored as given.
    s.SetXRange(10, 0);
    QCOMPARE(s.XMin(), 10.0);
    QCOMPARE(s.XMax(), 0.0);
    QCOMPARE(s.XAxis()->minimum(), 10.0);
    QCOMPARE(s.XAxis()->maximum(), 0.0);
}

void TestGTSeries::notANumberNeverReplacesABound() {
    const double nan = std::nan("");
    GTSeries s(2);
    // Later NaN values never replace a bound, so the NaN X of point 1 and the NaN Y of point 2
    // leave X at 1 to 3 and Y at 1 to 5.
    s.AddDataValue(1, 1);
    s.AddDataValue(nan, 5);
    s.AddDataValue(3, nan);
    QCOMPARE(s.XMin(), 1.0);
    QCOMPARE(s.XMax(), 3.0);
    QCOMPARE(s.YMin(), 1.0);
    QCOMPARE(s.YMax(), 5.0);

    // Point 0 seeds the bounds whatever it holds.
    GTSeries t(2);
    t.AddDataValue(nan, 2);
    t.AddDataValue(5, 4);
    // The later 5 does not replace the NaN seeded by point 0.
    QVERIFY(std::isnan(t.XMin()));
    QVERIFY(std::isnan(t.XMax()));
    QCOMPARE(t.YMin(), 2.0);
    QCOMPARE(t.YMax(), 4.0);
}

void TestGTSeries::removeOutOfRangeDoesNothing_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("index");
    // -1 is what size() - 1 gives on an empty list.
    QTest::newRow("last index of an empty series") << 0 << -1;
    QTest::newRow("0 on an empty series") << 0 << 0;
    QTest::newRow("one past the end") << 3 << 3;
    QTest::newRow("negative") << 3 << -1;
}

void TestGTSeries::removeOutOfRangeDoesNothing() {
    QFETCH(int, points);
    QFETCH(int, index);
    GTSeries s(2);
    for (int i = 0; i < points; ++i)
        s.AddDataValue(i, i * 10);
    // These ranges differ from the points' own, so any recomputation would show.
    s.SetXRange(-5, 50);
    s.SetYRange(-1, 1);
    s.RemoveDataValue(index);
    QCOMPARE(s.Count(), points);
    // No recomputation: the ranges set stay.
    QCOMPARE(s.XMin(), -5.0);
    QCOMPARE(s.XMax(), 50.0);
    QCOMPARE(s.YMax(), 1.0);
}

void TestGTSeries::removingTheOnlyPointKeepsItsRanges() {
    GTSeries s(2);
    s.AddDataValue(1, 10);
    s.AddDataValue(3, 30);
    s.AddDataValue(2, 20);
    // Removing index 1, the point (3, 30), leaves (1, 10) and (2, 20), and recomputes the X
    // maximum to 2 and the Y maximum to 20.
    s.RemoveDataValue(1);
    QCOMPARE(s.Count(), 2);
    QCOMPARE(s.myDataPoints[1]->XValue(), 2.0);
    QCOMPARE(s.XMax(), 2.0);
    QCOMPARE(s.YMax(), 20.0);
    s.RemoveDataValue(int(s.myDataPoints.size()) - 1);
    // Removing the only point left, (1, 10), empties the series but keeps that point's bounds
    // rather than resetting them to 0.
    s.RemoveDataValue(0);
    QCOMPARE(s.Count(), 0);
    QCOMPARE(s.XMin(), 1.0);
    QCOMPARE(s.XMax(), 1.0);
    QCOMPARE(s.YMin(), 10.0);
}

void TestGTSeries::emptiedListKeepsRanges() {
    GTSeries s(2);
    s.AddDataValue(1, 10);
    s.AddDataValue(3, 30);
    // Clearing the list directly bypasses recomputation, so XMax stays 3.
    s.myDataPoints.clear();
    QCOMPARE(s.XMax(), 3.0);
    s.XAxis()->SetRange(-7, 7);
    // fixRanges on an empty list keeps the stored bounds and hands them to the axes, overwriting
    // the -7 to 7 set on the X axis.
    s.fixRanges();
    QCOMPARE(s.XMin(), 1.0);
    QCOMPARE(s.XMax(), 3.0);
    QCOMPARE(s.YMax(), 30.0);
    // The stored ranges are handed to the axes again.
    QCOMPARE(s.XAxis()->minimum(), 1.0);
    QCOMPARE(s.XAxis()->maximum(), 3.0);
}

void TestGTSeries::extraValuesWidenRanges() {
    GTSeries s(5);
    auto first = std::make_shared<GTDataPoint>(1, 2);
    first->extraYValue(9);
    first->extraYValue(-4);
    first->extraXValue(-3);
    // Extra values count toward the bounds: the first point adds X -3 and Y 9 and -4, so with the
    // second point X spans -3 to 2 and Y spans -4 to 9.
    s.AddDataPoint(first);
    s.AddDataValue(2, 5);
    QCOMPARE(s.XMin(), -3.0);
    QCOMPARE(s.XMax(), 2.0);
    QCOMPARE(s.YMin(), -4.0);
    QCOMPARE(s.YMax(), 9.0);
}

void TestGTSeries::swapLeavesRanges() {
    GTSeries s(2);
    s.AddDataValue(1, 100);
    s.AddDataValue(2, 200);
    // SwapXY swaps every point's values but not the series bounds; only the following fixRanges
    // swaps them, to an X maximum of 200 and a Y maximum of 2.
    s.SwapXY();
    QCOMPARE(s.myDataPoints[0]->XValue(), 100.0);
    QCOMPARE(s.myDataPoints[1]->YValue(), 2.0);
    QCOMPARE(s.XMax(), 2.0);
    QCOMPARE(s.YMax(), 200.0);
    s.fixRanges();
    QCOMPARE(s.XMax(), 200.0);
    QCOMPARE(s.YMax(), 2.0);
}

void TestGTSeries::addDataPointSharesAndRefusesNone() {
    GTSeries s(2);
    auto p = std::make_shared<GTDataPoint>(4, 8);
    // The series stores the same shared pointer, not a copy, and it refuses a null one without
    // touching the bounds.
    s.AddDataPoint(p);
    QCOMPARE(s.myDataPoints.front(), p);
    s.AddDataPoint(nullptr);
    QCOMPARE(s.Count(), 1);
    QCOMPARE(s.XMax(), 4.0);
}

void TestGTSeries::settingsReachPointsAndAxes() {
    GTSeries s(2);
    s.AddDataValue(1, 1);
    s.AddDataValue(2, 2);
    // Resolution on the series reaches every existing point and both axes; the grid colour and
    // size reach both axes.
    s.Resolution(144);
    QCOMPARE(s.Resolution(), 144);
    for (const auto &p : s.myDataPoints)
        QCOMPARE(p->Resolution(), 144);
    QCOMPARE(s.XAxis()->Resolution(), 144);
    QCOMPARE(s.YAxis()->Resolution(), 144);
    s.GridPenColor(QColor(1, 2, 3));
    s.GridPenSize(4);
    QCOMPARE(s.XAxis()->GridPenColor(), QColor(1, 2, 3));
    QCOMPARE(s.YAxis()->GridPenColor(), QColor(1, 2, 3));
    QCOMPARE(s.XAxis()->GridPenSize(), 4);
    QCOMPARE(s.YAxis()->GridPenSize(), 4);
}

void TestGTSeries::graphSeriesLookup() {
    GTGraph g;
    auto a = std::make_shared<GTSeries>(2);
    auto b = std::make_shared<GTSeries>(2);
    auto c = std::make_shared<GTSeries>(0);
    a->Name(QStringLiteral("scroller"));
    b->Name(QStringLiteral("scroller"));
    c->Name(QStringLiteral("other"));
    g.addSeries(a);
    g.addSeries(b);
    g.addSeries(c);
    QCOMPARE(g.count(), 3);
    // With two series named alike, the first one added is found, and the name lookup ignores case,
    // since "OTHER" finds "other"; an unknown name or an index outside 0 to count - 1 gives an
    // empty pointer.
    QCOMPARE(g.Series(QStringLiteral("scroller")), a);
    QCOMPARE(g.Series(QStringLiteral("OTHER")), c);
    QCOMPARE(g.Series(QStringLiteral("none")), GTSeriesPtr());
    QCOMPARE(g.Series(0), a);
    QCOMPARE(g.Series(2), c);
    QCOMPARE(g.Series(-1), GTSeriesPtr());
    QCOMPARE(g.Series(g.count()), GTSeriesPtr());

    // The graph's resolution reaches every series, its points and axes.
    a->AddDataValue(0, 0);
    g.Resolution(144);
    // b has no points, yet it still takes the graph's resolution.
    QCOMPARE(b->Resolution(), 144);
    QCOMPARE(a->myDataPoints.front()->Resolution(), 144);
    QCOMPARE(c->YAxis()->Resolution(), 144);
}

void TestGTSeries::graphAddsNoMissingObject() {
    ScopedRecordingPictures recording;
    GTGraph g;
    // Null series and labels are not added, and drawing a graph with no series still sets
    // bodywidth to the surface width of 200.
    g.addSeries(nullptr);
    g.addLabel(nullptr);
    QCOMPARE(g.count(), 0);
    g.Resolution(100);
    RecordingSurface surface(200, 100);
    g.Draw(surface);
    QCOMPARE(g.bodywidth, 200);

    // A series added twice is there twice.
    auto s = std::make_shared<GTSeries>(2);
    g.addSeries(s);
    g.addSeries(s);
    QCOMPARE(g.count(), 2);
}

void TestGTSeries::drawGivesEveryPointTheResolution_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("surfaceHeight");
    QTest::addColumn<bool>("labels");
    QTest::newRow("line") << 0 << 200 << false;
    QTest::newRow("line with labels") << 0 << 200 << true;
    QTest::newRow("scatter") << 2 << 200 << false;
    QTest::newRow("area") << 1 << 200 << false;
    QTest::newRow("stacked columns") << 3 << 200 << false;
    QTest::newRow("pie") << 9 << 200 << false;
    // A 5 px surface leaves no room for the graph body, so nothing is plotted, yet the resolution
    // must still reach each point.
    QTest::newRow("line, no room for a body") << 0 << 5 << false;
}

// A paint passes the graph's resolution to every point of every series,
// whichever way the series draws and also when nothing is drawn.
void TestGTSeries::drawGivesEveryPointTheResolution() {
    QFETCH(int, type);
    QFETCH(int, surfaceHeight);
    QFETCH(bool, labels);
    ScopedRecordingPictures recording;
    GTGraph g;
    g.Resolution(144);
    auto a = std::make_shared<GTSeries>(type);
    auto b = std::make_shared<GTSeries>(type);
    // Turning on labels for a alone makes one row cover the label pass as well.
    a->dataLabelsVisible = labels;
    g.addSeries(a);
    g.addSeries(b);
    // More points than the line pass reads in one block.
    for (int i = 0; i < 150; ++i) {
        // a's Y values cycle from 0 to 6, and each point carries the text "p" so that the labels
        // have something to draw; b's values fall steadily.
        a->AddDataValue(i, i % 7);
        a->myDataPoints.back()->text = QStringLiteral("p");
        b->AddDataValue(i, -i);
        // Points of every resolution, some with the graph's already.
        a->myDataPoints.back()->Resolution(i % 3 == 0 ? 144 : 72 + i);
        b->myDataPoints.back()->Resolution(96);
    }
    RecordingSurface surface(300, surfaceHeight);
    g.Draw(surface);
    // After the paint, both series and every point must carry the graph's 144, whatever each point
    // held before.
    for (const GTSeriesPtr &s : {a, b}) {
        QCOMPARE(s->Resolution(), 144);
        for (const GTDataPointPtr &p : s->myDataPoints)
            QCOMPARE(p->Resolution(), 144);
    }
    // The next paint passes a new one again.
    g.Resolution(72);
    // Moving a single point to 50 shows that the next paint overwrites it with the new 72.
    a->myDataPoints.front()->Resolution(50);
    g.Draw(surface);
    QCOMPARE(a->myDataPoints.front()->Resolution(), 72);
}

void TestGTSeries::normalizeRanges() {
    GTGraph g;
    g.NormalizeRanges(); // no series: nothing happens

    auto a = std::make_shared<GTSeries>(2);
    a->SetXRange(0, 10);
    a->SetYRange(5, 6);
    g.addSeries(a);
    // A single series is its own union, so its ranges stay as set.
    g.NormalizeRanges();
    QCOMPARE(a->XMin(), 0.0);
    QCOMPARE(a->XMax(), 10.0);

    auto b = std::make_shared<GTSeries>(2);
    b->SetXRange(-5, 3);
    b->SetYRange(1, 2);
    // The null point is refused and must not disturb the normalising.
    b->AddDataPoint(nullptr);
    g.addSeries(b);
    g.NormalizeRanges();
    // Normalising gives every series the union of all the bounds: X from min(0, -5) = -5 to
    // max(10, 3) = 10, and Y from 1 to 6; the axes follow.
    for (const auto &s : {a, b}) {
        QCOMPARE(s->XMin(), -5.0);
        QCOMPARE(s->XMax(), 10.0);
        QCOMPARE(s->YMin(), 1.0);
        QCOMPARE(s->YMax(), 6.0);
        QCOMPARE(s->XAxis()->minimum(), -5.0);
    }
}

// QTEST_MAIN creates the application object that the drawing and text measuring run under.
QTEST_MAIN(TestGTSeries)
#include "test_gt_series.moc"
