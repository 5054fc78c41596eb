// Drawing of the graph toolkit, recorded with the fixed metrics (12-point
// "System": height 14, ascent 10, 6.75 px a character; 32-point "Times":
// height 38, ascent 28, 18 px a character): the two flight plots' layout, axis
// ticks and labels, grids, baselines, the series frame and its charts, and the
// graph's layout rules.
#include "draw/qt_drawing.h"
#include "graph/gt_graph.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The flight plots' graph and series, set up as the application does.
struct FlightPlot {
    GTGraphPtr graph;
    GTSeriesPtr series;
};

FlightPlot flightPlot(const QString &title, const QString &yTitle, double yIncrement, double yMin,
                      double yMax) {
    FlightPlot p;
    p.graph = std::make_shared<GTGraph>();
    p.graph->text(title);
    p.graph->textColor = QColor(0, 0, 0);
    p.graph->textFont = QStringLiteral("Times");
    p.graph->textSize(32);
    p.graph->titleBottomMargin(10);
    p.graph->titleVisible = true;
    p.series = std::make_shared<GTSeries>(2);
    GTSeries &s = *p.series;
    s.GridPenSize(1);
    s.GridPenColor(QColor(0, 0, 0));
    s.Name(QStringLiteral("scroller"));
    s.PenColor(QColor(0, 0, 255));
    s.XAxis()->text(QStringLiteral("Frame number (seconds since power on)"));
    s.XAxis()->top(false);
    s.XAxis()->ticksAreValues(false);
    s.XAxis()->tickLabelsVisible(true);
    s.XAxis()->tickIncrement(1000);
    s.YAxis()->text(yTitle);
    s.YAxis()->right(false);
    s.YAxis()->tickLabelsVisible(true);
    s.YAxis()->tickLabelsVertical(false);
    s.YAxis()->tickIncrement(yIncrement);
    s.SetXRange(0, 12);
    s.SetYRange(yMin, yMax);
    p.graph->addSeries(p.series);
    s.XGridVisible(true);
    s.YGridVisible(true);
    return p;
}

FlightPlot altitudePlot() {
    return flightPlot(QStringLiteral("Radiosonde Altitude Plot"), QStringLiteral("Altitude (meters)"), 5000,
                      0, 35000);
}

const RecordedCall *firstCall(const RecordingSurface &g, const QString &op) {
    for (const RecordedCall &c : g.calls())
        if (c.op == op)
            return &c;
    return nullptr;
}

std::vector<const RecordedCall *> allCalls(const RecordingSurface &g, const QString &op) {
    std::vector<const RecordedCall *> out;
    for (const RecordedCall &c : g.calls())
        if (c.op == op)
            out.push_back(&c);
    return out;
}

// The shapes drawn into the picture of a recorded "picture" call.
const std::vector<VectorShape> &shapesOf(const RecordedCall &c) {
    return c.picture->shapes;
}

// The log of a raster picture's own surface (turned text).
QStringList pictureLog(const RecordedCall &c) {
    auto *p = dynamic_cast<const RecordingPicture *>(c.picture.get());
    return p && p->depth() ? const_cast<RecordingPicture *>(p)->recorder()->log() : QStringList();
}

class Labelled : public GTCustomTickFormatter {
public:
    explicit Labelled(QString t) : text(std::move(t)) {}
    QString format(double) override { return text; }
    QString text;
};

} // namespace

class TestGTDraw : public QObject {
    Q_OBJECT

private slots:
    void init() { recording = std::make_unique<ScopedRecordingPictures>(); }
    void cleanup() { recording.reset(); }

    void flightPlotLayout_data();
    void flightPlotLayout();
    void flightPlotWithPoints();

    void steppedXTicks_data();
    void steppedXTicks();
    void steppedYTicks_data();
    void steppedYTicks();
    void yLabelTopSuppressionAndClamp_data();
    void yLabelTopSuppressionAndClamp();
    void xLabelClamping_data();
    void xLabelClamping();
    void rightAxisEndLabelIsANumber();
    void hiddenTicksKeepLabels();
    void hiddenLabelsKeepTheirMeasuredDepth();
    void valueTicks();
    void axisLeavesSurfaceAsFound();
    void turnedTextWithoutAreaDrawsNothing();

    void gridLines_data();
    void gridLines();
    void gridsOfBodiesBeyondInt_data();
    void gridsOfBodiesBeyondInt();
    void gridPen_data();
    void gridPen();
    void baselines_data();
    void baselines();

    void seriesBands_data();
    void seriesBands();
    void columnRangePrePass_data();
    void columnRangePrePass();
    void lineChartShapes();
    void areaFigure();
    void plotSymbols_data();
    void plotSymbols();
    void labelsPass();

    void graphTitleAndBody_data();
    void graphTitleAndBody();
    void extremeMarginsSaturate_data();
    void extremeMarginsSaturate();
    void twoSeriesStackTheirBands();
    void bodyTooSmallDrawsNothing();
    void glitchRangeDrawsInBoundedTime();

private:
    std::unique_ptr<ScopedRecordingPictures> recording;
};

void TestGTDraw::flightPlotLayout_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yTitle");
    QTest::addColumn<double>("yIncrement");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<int>("bodyLeft");
    QTest::addColumn<int>("bodyWidth");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("turnedTitle");

    // Title band 38 + 10; X band 14 + 7 + 14; Y band 14 + 7 + the widest label
    // below the top of the range. Body: 422 high from y = 48.
    QTest::newRow("altitude") << "Radiosonde Altitude Plot"
                              << "Altitude (meters)" << 5000.0 << 0.0 << 35000.0 << 68 << 1014
                              << QStringList{
                                     "string 359 28 \"Radiosonde Altitude Plot\" #000000 Times 32",
                                     // X grid: no whole step in 0..12, so the left edge and the far
                                     // edge, on the body's last column.
                                     "line 68 48 68 470 #000000 1x1",
                                     "line 1081 48 1081 470 #000000 1x1",
                                     // Y grid: 7 steps of 422 / 7, then the top edge; rows end on the
                                     // body's last column.
                                     "line 68 470 1081 470 #000000 1x1",
                                     "line 68 409 1081 409 #000000 1x1",
                                     "line 68 349 1081 349 #000000 1x1",
                                     "line 68 289 1081 289 #000000 1x1",
                                     "line 68 228 1081 228 #000000 1x1",
                                     "line 68 168 1081 168 #000000 1x1",
                                     "line 68 108 1081 108 #000000 1x1",
                                     "line 68 48 1081 48 #000000 1x1",
                                     "picture 68 48 1014 422 0",
                                     // X axis: title under the labels, line, tick at 0, end tick.
                                     "string 450 501 \"Frame number (seconds since power on)\" #000000 System 12",
                                     "line 68 470 1082 470 #000000 1x1",
                                     "line 68 470 68 474 #000000 1x1",
                                     "string 61 487 \".0\" #000000 System 12",
                                     "line 1081 470 1081 474 #000000 1x1",
                                     "string 1041 487 \"1000.0\" #000000 System 12",
                                     // Y axis: turned title, line, ticks from the bottom up, end tick.
                                     "picture 0 201 14 114 32",
                                     "line 68 48 68 470 #000000 1x1",
                                     "line 64 470 68 470 #000000 1x1",
                                     "string 47 470 \".0\" #000000 System 12",
                                     "line 64 409 68 409 #000000 1x1",
                                     "string 20 409 \"5000.0\" #000000 System 12",
                                     "line 64 349 68 349 #000000 1x1",
                                     "string 13 349 \"10000.0\" #000000 System 12",
                                     "line 64 289 68 289 #000000 1x1",
                                     "string 13 289 \"15000.0\" #000000 System 12",
                                     "line 64 228 68 228 #000000 1x1",
                                     "string 13 228 \"20000.0\" #000000 System 12",
                                     "line 64 168 68 168 #000000 1x1",
                                     "string 13 168 \"25000.0\" #000000 System 12",
                                     "line 64 108 68 108 #000000 1x1",
                                     "string 13 108 \"30000.0\" #000000 System 12",
                                     "line 64 48 68 48 #000000 1x1",
                                     "string 13 48 \"35000.0\" #000000 System 12",
                                 }
                              << "shape 10 57 text \"Altitude (meters)\"";
    QTest::newRow("vertical velocity") << "Radiosonde Vertical Velocity Plot"
                                       << "Vertical Velocity (meters per second)" << 10.0 << -60.0 << 20.0 << 54
                                       << 1028
                                       << QStringList{
                                              "string 271 28 \"Radiosonde Vertical Velocity Plot\" #000000 Times 32",
                                              "line 54 48 54 470 #000000 1x1",
                                              "line 1081 48 1081 470 #000000 1x1",
                                              // Y grid: 8 steps of 52.75, then the top edge.
                                              "line 54 470 1081 470 #000000 1x1",
                                              "line 54 417 1081 417 #000000 1x1",
                                              "line 54 364 1081 364 #000000 1x1",
                                              "line 54 311 1081 311 #000000 1x1",
                                              "line 54 259 1081 259 #000000 1x1",
                                              "line 54 206 1081 206 #000000 1x1",
                                              "line 54 153 1081 153 #000000 1x1",
                                              "line 54 100 1081 100 #000000 1x1",
                                              "line 54 48 1081 48 #000000 1x1",
                                              "picture 54 48 1028 422 0",
                                              "string 443 501 \"Frame number (seconds since power on)\" #000000 "
                                              "System 12",
                                              "line 54 470 1082 470 #000000 1x1",
                                              "line 54 470 54 474 #000000 1x1",
                                              "string 47 487 \".0\" #000000 System 12",
                                              "line 1081 470 1081 474 #000000 1x1",
                                              "string 1041 487 \"1000.0\" #000000 System 12",
                                              "picture 0 134 14 249 32",
                                              "line 54 48 54 470 #000000 1x1",
                                              "line 50 470 54 470 #000000 1x1",
                                              "string 13 470 \"-60.0\" #000000 System 12",
                                              "line 50 417 54 417 #000000 1x1",
                                              "string 13 417 \"-50.0\" #000000 System 12",
                                              "line 50 364 54 364 #000000 1x1",
                                              "string 13 364 \"-40.0\" #000000 System 12",
                                              "line 50 311 54 311 #000000 1x1",
                                              "string 13 311 \"-30.0\" #000000 System 12",
                                              "line 50 259 54 259 #000000 1x1",
                                              "string 13 259 \"-20.0\" #000000 System 12",
                                              "line 50 206 54 206 #000000 1x1",
                                              "string 13 206 \"-10.0\" #000000 System 12",
                                              "line 50 153 54 153 #000000 1x1",
                                              "string 33 153 \".0\" #000000 System 12",
                                              "line 50 100 54 100 #000000 1x1",
                                              "string 20 100 \"10.0\" #000000 System 12",
                                              "line 50 48 54 48 #000000 1x1",
                                              "string 20 48 \"20.0\" #000000 System 12",
                                          }
                                       << "shape 10 124 text \"Vertical Velocity (meters per second)\"";
}

void TestGTDraw::flightPlotLayout() {
    QFETCH(QString, title);
    QFETCH(QString, yTitle);
    QFETCH(double, yIncrement);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(int, bodyLeft);
    QFETCH(int, bodyWidth);
    QFETCH(QStringList, log);
    QFETCH(QString, turnedTitle);

    FlightPlot p = flightPlot(title, yTitle, yIncrement, yMin, yMax);
    RecordingSurface g(1082, 505);
    p.graph->Draw(g);
    QCOMPARE(p.graph->bodyLeft, bodyLeft);
    QCOMPARE(p.graph->bodywidth, bodyWidth);
    QCOMPARE(g.log(), log);

    // The turned Y title: a transparent picture th wide and as high as the
    // title is long, holding the text turned to read upward.
    const auto pictures = allCalls(g, QStringLiteral("picture"));
    QCOMPARE(pictures.size(), size_t(2));
    QVERIFY(shapesOf(*pictures[0]).empty()); // no points: an empty chart
    QVERIFY(pictures[1]->picture->transparent);
    const QStringList inside = pictureLog(*pictures[1]);
    QCOMPARE(inside, QStringList{turnedTitle});
    auto *turned = dynamic_cast<const RecordingPicture *>(pictures[1]->picture.get());
    const VectorShape &text = const_cast<RecordingPicture *>(turned)->recorder()->calls().front().shape;
    QCOMPARE(text.rotation, -1.5707963267948966);
    QCOMPARE(text.textSize, 12.0);
    QCOMPARE(text.textFont, QStringLiteral("System"));
}

void TestGTDraw::flightPlotWithPoints() {
    FlightPlot p = altitudePlot();
    const double points[][2] = {{1000, 5000}, {2000, 20000}, {3000, 35000}};
    for (const auto &pt : points) {
        p.series->AddDataValue(pt[0], pt[1]);
        p.series->SetYRange(0, 35000);
        p.series->SetXRange(0, pt[0]);
    }
    RecordingSurface g(1082, 505);
    p.graph->Draw(g);

    // The X range 0..3000 by 1000 on 1014 px: ticks 338 px apart and the end
    // tick at the body's right end.
    QStringList xLabels;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        if (c->args[1] == 487)
            xLabels << c->toString();
    QCOMPARE(xLabels, (QStringList{"string 61 487 \".0\" #000000 System 12",
                                   "string 385 487 \"1000.0\" #000000 System 12",
                                   "string 723 487 \"2000.0\" #000000 System 12",
                                   "string 1041 487 \"3000.0\" #000000 System 12"}));
    QVERIFY(g.log().contains("line 406 48 406 470 #000000 1x1"));  // X grid line
    QVERIFY(g.log().contains("line 744 470 744 474 #000000 1x1")); // X tick mark

    // The chart: blue lines, 1 px wide, between the pixels the points fall on
    // (relative to the body); the first point's segment to itself lies within
    // the next segment and is left out; no symbols.
    const RecordedCall *chart = firstCall(g, QStringLiteral("picture"));
    QCOMPARE(chart->args, (std::vector<int>{68, 48, 1014, 422, 0}));
    QVERIFY(shapesOf(*chart).empty());
    const std::vector<LineRun> &runs = chart->picture->lineRuns;
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].color, QColor(0, 0, 255));
    QCOMPARE(runs[0].width, 1.0);
    // 422 - 5000 x 422 / 35000 = 361.7; 422 - 20000 x 422 / 35000 = 180.9.
    QCOMPARE(runs[0].points, (std::vector<QPoint>{{338, 361}, {676, 180}, {676, 180}, {1014, 0}}));
}

// An X axis drawn alone at (10, 100) on a 1000 x 300 surface; "marks" lists
// the x of every tick mark, "labels" the text of every tick label.
void TestGTDraw::steppedXTicks_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment"); // NaN: automatic
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("skipLast");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("range not a whole multiple")
        << 0.0 << 12345.0 << 1000.0 << 600 << false
        << QList<int>{10, 60, 110, 160, 210, 260, 310, 360, 410, 460, 510, 560, 609}
        << QStringList{".0",     "1000.0", "2000.0", "3000.0",  "4000.0",  "5000.0", "6000.0",
                       "7000.0", "8000.0", "9000.0", "10000.0", "11000.0", "13000.0"};
    QTest::newRow("range a whole multiple")
        << 0.0 << 3000.0 << 1000.0 << 650 << false << QList<int>{10, 226, 443, 659}
        << QStringList{".0", "1000.0", "2000.0", "3000.0"};
    QTest::newRow("range shorter than one step")
        << 0.0 << 12.0 << 1000.0 << 600 << false << QList<int>{10, 609} << QStringList{".0", "1000.0"};
    QTest::newRow("end label skipped, mark kept")
        << 0.0 << 12.0 << 1000.0 << 600 << true << QList<int>{10, 609} << QStringList{".0"};
    QTest::newRow("automatic increment")
        << 0.0 << 100.0 << std::nan("") << 100 << false << QList<int>{10, 30, 50, 70, 90, 109}
        << QStringList{".0", "20.0", "40.0", "60.0", "80.0", "100.0"};
    QTest::newRow("non-advancing increment stops")
        << 1e17 << 1e18 << 5.0 << 100 << false << QList<int>{10, 109}
        << QStringList{"100000000000000000.0", "100000000000000000.0"};
}

void TestGTDraw::steppedXTicks() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(int, length);
    QFETCH(bool, skipLast);
    QFETCH(QList<int>, marks);
    QFETCH(QStringList, labels);

    GTAxis a(2);
    a.SetRange(minimum, maximum);
    if (!std::isnan(increment))
        a.tickIncrement(increment);
    a.skipLastTickLabel = skipLast;
    a.height(length);
    RecordingSurface g(1000, 300);
    a.render(g, 10, 100, length);
    QList<int> gotMarks;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line")))
        if (c->args[1] == 100 && c->args[3] == 104)
            gotMarks << c->args[0];
    QStringList gotLabels;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        gotLabels << c->text;
    QCOMPARE(gotMarks, marks);
    QCOMPARE(gotLabels, labels);
}

// A left-hand Y axis at (100, 50) on a 600 x 400 surface; "marks" lists the y
// of every tick mark.
void TestGTDraw::steppedYTicks_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("altitude on 350 px")
        << 0.0 << 35000.0 << 5000.0 << 350 << QList<int>{400, 350, 300, 250, 200, 150, 100, 50}
        << QStringList{".0", "5000.0", "10000.0", "15000.0", "20000.0", "25000.0", "30000.0", "35000.0"};
    QTest::newRow("vertical velocity on 300 px")
        << -60.0 << 20.0 << 10.0 << 300 << QList<int>{350, 312, 275, 237, 200, 162, 125, 87, 50}
        << QStringList{"-60.0", "-50.0", "-40.0", "-30.0", "-20.0", "-10.0", ".0", "10.0", "20.0"};
    // Steps held at 1 px climb past the band's top; marks above the surface
    // are not issued, labels need room below the surface's top edge.
    QTest::newRow("step held at 1 px") << 0.0 << 1000.0 << 1.0 << 300 << QList<int>() << QStringList();
}

void TestGTDraw::steppedYTicks() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(int, length);
    QFETCH(QList<int>, marks);
    QFETCH(QStringList, labels);

    GTAxis a(1);
    a.SetRange(minimum, maximum);
    a.tickIncrement(increment);
    a.text(QStringLiteral("Y"));
    a.width(length);
    RecordingSurface g(600, 500);
    a.render(g, 100, 50, length);
    QList<int> gotMarks;
    QStringList gotLabels;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line")))
        if (c->args[1] == c->args[3])
            gotMarks << c->args[1];
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        gotLabels << c->text;
    if (QTest::currentDataTag() == QLatin1String("step held at 1 px")) {
        // Passes from y = 350 upward: marks at 350 down to 0 except at the
        // band's top (350 of them, 50 above the band), then the end tick at 50.
        QCOMPARE(gotMarks.size(), 351);
        QCOMPARE(gotMarks.front(), 350);
        QCOMPARE(gotMarks[349], 0);
        QCOMPARE(gotMarks.back(), 50);
        QCOMPARE(gotLabels.back(), QStringLiteral("1000.0"));
        QVERIFY(!gotLabels.contains(QStringLiteral("973.0"))); // anchor 27: too near the top
        QVERIFY(gotLabels.contains(QStringLiteral("321.0")));  // anchor 29
        QVERIFY(!gotLabels.contains(QStringLiteral("322.0"))); // anchor 28
        return;
    }
    QCOMPARE(gotMarks, marks);
    QCOMPARE(gotLabels, labels);
}

// One Y axis range 0..2 by 1 over 22 px: ticks at y + 22 and y + 11, the end
// tick at y. Labels need their anchor more than 2 x 14 px below the surface's
// top; the end label is drawn anywhere, and clamped.
void TestGTDraw::yLabelTopSuppressionAndClamp_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("anchor 29 labelled")
        << 18 << false << false
        << QStringList{"string 30 40 \".0\"", "string 23 29 \"1.0\"", "string 23 18 \"2.0\""};
    QTest::newRow("anchor 28 not labelled")
        << 17 << false << false << QStringList{"string 30 39 \".0\"", "string 23 17 \"2.0\""};
    QTest::newRow("end label near the top gets baseline ta")
        << 5 << false << false << QStringList{"string 23 10 \"2.0\""};
    QTest::newRow("right axis: labels start at the anchor")
        << 18 << true << false
        << QStringList{"string 57 40 \".0\"", "string 57 29 \"1.0\"", "string 57 18 \"2.0\""};
    QTest::newRow("turned label on the left: top edge ta")
        << 5 << false << true << QStringList{"picture 24 10 14 20 32"};
    QTest::newRow("turned label on the right: top edge th - ta")
        << 5 << true << true << QStringList{"picture 57 4 14 20 32"};
}

void TestGTDraw::yLabelTopSuppressionAndClamp() {
    QFETCH(int, y);
    QFETCH(bool, right);
    QFETCH(bool, turned);
    QFETCH(QStringList, log);

    GTAxis a(1);
    a.SetRange(0, 2);
    a.tickIncrement(1);
    a.right(right);
    a.tickLabelsVertical(turned);
    a.width(22);
    RecordingSurface g(600, 400);
    // A left axis at x = 10 has its line at 10 + 14 + 7 + the label block
    // (20 for "1.0", 14 for turned labels); a right one at x = 50 at 50.
    a.render(g, right ? 50 : 10, y, 22);
    QStringList got;
    for (const RecordedCall &c : g.calls()) {
        if (c.op == u"string")
            got << QStringLiteral("string %1 %2 \"%3\"").arg(c.args[0]).arg(c.args[1]).arg(c.text);
        else if (c.op == u"picture")
            got << c.toString();
    }
    QCOMPARE(got, log);
}

// An X axis along a 600 px surface with ticks at given values (value ticks,
// one unit a pixel) and labels "abcdef" (40.5 px) or turned.
void TestGTDraw::xLabelClamping_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QString>("label");

    QTest::newRow("centred on its tick") << 300.0 << false << false << "string 279 117";
    QTest::newRow("left edge: starts at 0") << 10.0 << false << false << "string 0 117";
    QTest::newRow("right edge: ends at the surface's edge") << 590.0 << false << false << "string 559 117";
    QTest::newRow("turned, left edge") << 3.0 << false << true << "picture 0 107 14 40 32";
    QTest::newRow("turned, right edge") << 595.0 << false << true << "picture 586 107 14 40 32";
    // On top: the axis line at 100 + th + 7 + th; the anchor above the mark.
    QTest::newRow("on top, horizontal") << 590.0 << true << false << "string 559 124";
    QTest::newRow("on top, turned") << 300.0 << true << true << "picture 293 113 14 40 32";
}

void TestGTDraw::xLabelClamping() {
    QFETCH(double, value);
    QFETCH(bool, top);
    QFETCH(bool, turned);
    QFETCH(QString, label);

    GTAxis a(2);
    a.SetRange(0, 600);
    a.top(top);
    a.tickLabelsVertical(turned);
    a.ticksAreValues(true);
    a.CustomFormatter(std::make_shared<Labelled>(QStringLiteral("abcdef")));
    a.TickValues({std::make_shared<GTDataPoint>(value, 0)});
    a.height(600);
    RecordingSurface g(600, 300);
    a.render(g, 0, 100, 600);
    QStringList got;
    for (const RecordedCall &c : g.calls()) {
        if (c.op == u"string")
            got << QStringLiteral("string %1 %2").arg(c.args[0]).arg(c.args[1]);
        else if (c.op == u"picture")
            got << c.toString();
    }
    QCOMPARE(got, QStringList{label});
}

void TestGTDraw::rightAxisEndLabelIsANumber() {
    GTAxis a(1);
    a.right(true);
    a.SetRange(0, 86400);
    a.tickIncrement(43200);
    a.tickType(2); // short times
    a.width(100);
    RecordingSurface g(600, 400);
    a.render(g, 100, 100, 100);
    QStringList labels;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        labels << c->text;
    QCOMPARE(labels, (QStringList{"00:00:00", "12:00:00", "86400.0"}));

    // With value ticks there is no end tick: every label is its own value's.
    a.ticksAreValues(true);
    a.TickValues({std::make_shared<GTDataPoint>(0, 43200), std::make_shared<GTDataPoint>(0, 86400)});
    g.clear();
    a.render(g, 100, 100, 100);
    labels.clear();
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        labels << c->text;
    QCOMPARE(labels, (QStringList{"12:00:00", "00:00:00"}));
}

void TestGTDraw::hiddenTicksKeepLabels() {
    // Without ticks: no axis line and no marks; the labels stay at the anchors,
    // and on a left axis the line position lacks the tick block.
    GTAxis a(1);
    a.ticksVisible = false;
    a.SetRange(0, 10);
    a.tickIncrement(5);
    a.text(QStringLiteral("Y"));
    a.width(100); // turned title 14, labels ".0" and "5.0": 20
    RecordingSurface g(600, 400);
    a.render(g, 100, 50, 100);
    QVERIFY(allCalls(g, QStringLiteral("line")).empty());
    QStringList got;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        got << QStringLiteral("%1 %2 %3").arg(c->args[0]).arg(c->args[1]).arg(c->text);
    // Line position 100 + 14 + 20 = 134; anchor 134 - 4 - 3 = 127.
    QCOMPARE(got, (QStringList{"113 150 .0", "106 100 5.0", "100 50 10.0"}));
}

void TestGTDraw::hiddenLabelsKeepTheirMeasuredDepth() {
    // Turned labels measure 47 px ("30000.0"). Hiding them adds nothing to the
    // band but keeps that depth, which the drawing uses once they show again.
    GTAxis a(2);
    a.SetRange(0, 35000);
    a.tickIncrement(5000);
    a.tickLabelsVertical(true);
    a.text(QStringLiteral("T"));
    QCOMPARE(a.height(500), 14 + 7 + 47);
    a.tickLabelsVisible(false);
    QCOMPARE(a.height(500), 14 + 7);
    a.tickLabelsVisible(true);
    RecordingSurface g(600, 400);
    a.render(g, 0, 100, 500);
    // Title baseline: ta + y, then the tick block and the kept label block.
    const RecordedCall *title = nullptr;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        if (c->text == u"T")
            title = c;
    QVERIFY(title);
    QCOMPARE(title->args[1], 10 + 100 + 7 + 47);
}

void TestGTDraw::valueTicks() {
    // Points at the minimum, inside, at the maximum and outside; the axis is
    // given the series' points at every drawing.
    GTSeries s(99);
    s.XAxis()->ticksAreValues(true);
    s.AddDataValue(0, 0);
    s.AddDataValue(25, 1);
    s.AddDataValue(100, 2);
    s.AddDataValue(140, 3);
    s.SetXRange(0, 100);
    s.XAxis()->tickIncrement(7); // placed by pixels per unit all the same
    RecordingSurface g(600, 400);
    int left = 0, top = 0, right = 0, bottom = 0;
    s.XAxisHeight(400);
    s.Render(g, 100, 50, left, top, right, bottom, 400, 200);
    QList<int> marks;
    QStringList labels;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line")))
        if (c->args[0] == c->args[2] && c->args[1] == 250)
            marks << c->args[0];
    for (const RecordedCall *c : allCalls(g, QStringLiteral("string")))
        if (c->args[1] == 267)
            labels << c->text;
    QCOMPARE(marks, (QList<int>{100, 200, 500}));
    QCOMPARE(labels, (QStringList{".0", "25.0", "100.0"}));

    // Appending to the series reaches the axis at the next drawing only.
    s.AddDataValue(50, 4);
    s.SetXRange(0, 100);
    g.clear();
    left = top = right = bottom = 0;
    s.Render(g, 100, 50, left, top, right, bottom, 400, 200);
    marks.clear();
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line")))
        if (c->args[0] == c->args[2] && c->args[1] == 250)
            marks << c->args[0];
    QCOMPARE(marks, (QList<int>{100, 200, 500, 300}));
}

void TestGTDraw::axisLeavesSurfaceAsFound() {
    RecordingSurface g(600, 400);
    g.setForeColor(QColor(1, 2, 3));
    g.setPenWidth(5);
    g.setPenHeight(6);
    g.setTextFont(QStringLiteral("Courier"));
    g.setTextSize(20);

    GTAxis hidden(2);
    hidden.visible(false);
    hidden.render(g, 0, 0, 100);
    QVERIFY(g.calls().empty());
    QCOMPARE(g.textFont(), QStringLiteral("Courier"));

    GTAxis a(2);
    a.SetRange(0, 10);
    a.tickIncrement(5);
    a.render(g, 0, 0, 0); // length 0 draws nothing
    QVERIFY(g.calls().empty());

    a.textColor = QColor(200, 0, 0);
    a.render(g, 0, 0, 100);
    QVERIFY(!g.calls().empty());
    QCOMPARE(g.calls().front().color, QColor(200, 0, 0));
    QCOMPARE(g.calls().front().penWidth, 5); // the axis never sets the pen
    QCOMPARE(g.foreColor(), QColor(1, 2, 3));
    QCOMPARE(g.penWidth(), 5);
    QCOMPARE(g.penHeight(), 6);
    QCOMPARE(g.textFont(), QStringLiteral("System")); // font and size stay the axis's
}

void TestGTDraw::turnedTextWithoutAreaDrawsNothing() {
    // Empty labels (tick type 99 without a formatter) turned: no picture.
    GTAxis a(1);
    a.SetRange(0, 10);
    a.tickIncrement(5);
    a.tickLabelsVertical(true);
    a.tickType(99);
    a.width(100);
    RecordingSurface g(600, 400);
    a.render(g, 100, 100, 100);
    QVERIFY(allCalls(g, QStringLiteral("picture")).empty());
    QCOMPARE(allCalls(g, QStringLiteral("line")).size(), size_t(4)); // axis line, three marks

    // A turned title at text size 0: no picture either.
    GTAxis b(2);
    b.verticalTitle(true);
    b.text(QStringLiteral("title"));
    b.textSize(0);
    b.SetRange(0, 10);
    b.tickIncrement(5);
    g.clear();
    b.render(g, 0, 0, 100);
    QVERIFY(allCalls(g, QStringLiteral("picture")).empty());
}

// Grid lines of an axis across the body (10, 20, 100 x 50) on a 600 x 400
// surface: the x (X grid) or y (Y grid) of every line, in order.
void TestGTDraw::gridLines_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment"); // NaN: automatic
    QTest::addColumn<int>("tickCount");    // 0: none set
    QTest::addColumn<QList<int>>("lines");

    // The X grid's far edge and the Y grid's rows end on the body's last
    // column, x + w - 1 = 109.
    QTest::newRow("X: range 0..12 by 1000") << 2 << 0.0 << 12.0 << 1000.0 << 0 << QList<int>{10, 109};
    QTest::newRow("X: 0..12345 by 1000")
        << 2 << 0.0 << 12345.0 << 1000.0 << 0
        << QList<int>{10, 18, 26, 35, 43, 51, 60, 68, 76, 85, 93, 101, 109, 109};
    QTest::newRow("X: empty range, far edge only") << 2 << 5.0 << 5.0 << 1.0 << 0 << QList<int>{109};
    QTest::newRow("X: reversed range, far edge only") << 2 << 5.0 << 0.0 << 1.0 << 0 << QList<int>{109};
    QTest::newRow("X: non-advancing increment") << 2 << 1e17 << 1e18 << 5.0 << 0 << QList<int>{10, 109};
    QTest::newRow("Y: 0..35000 by 5000")
        << 1 << 0.0 << 35000.0 << 5000.0 << 0 << QList<int>{70, 62, 55, 48, 41, 34, 27, 20};
    QTest::newRow("Y: -60..20 by 10")
        << 1 << -60.0 << 20.0 << 10.0 << 0 << QList<int>{70, 63, 57, 51, 45, 38, 32, 26, 20};
    // 50 px: count 2, increment 40 (0, 40, 80), step 25.
    QTest::newRow("Y: automatic, one line per 20 px")
        << 1 << 0.0 << 100.0 << std::nan("") << 0 << QList<int>{70, 45, 20, 20};
    // Count 5: increment 25 (0, 25, 50, 75) but the step is 50 / 5.
    QTest::newRow("Y: tick count 5") << 1 << 0.0 << 100.0 << std::nan("") << 5
                                     << QList<int>{70, 60, 50, 40, 20};
    QTest::newRow("Y: a set increment wins over a tick count")
        << 1 << 0.0 << 100.0 << 50.0 << 5 << QList<int>{70, 45, 20};
}

void TestGTDraw::gridLines() {
    QFETCH(int, type);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(int, tickCount);
    QFETCH(QList<int>, lines);

    GTAxis a(type);
    a.SetRange(minimum, maximum);
    if (!std::isnan(increment))
        a.tickIncrement(increment);
    if (tickCount)
        a.tickCount(tickCount);
    a.GridPenSize(1);
    RecordingSurface g(600, 400);
    a.renderGrid(g, 10, 20, 100, 50);
    QList<int> got;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line"))) {
        if (type == 2) {
            QCOMPARE(c->args[1], 20);
            QCOMPARE(c->args[3], 70);
            got << c->args[0];
        } else {
            QCOMPARE(c->args[0], 10);
            QCOMPARE(c->args[2], 109);
            got << c->args[1];
        }
    }
    QCOMPARE(got, lines);
}

// A body whose far edge, x + w, lies beyond int: the last column is summed
// without overflow and saturates, as every coordinate does. Range 0..10 by
// 10 over rows 20..70: the bottom row, the top edge, and the baseline at 0.
void TestGTDraw::gridsOfBodiesBeyondInt_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("w");
    QTest::addColumn<bool>("baseline");
    QTest::addColumn<QStringList>("log");

    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    QTest::newRow("Y rows and baseline past the upper limit")
        << 1 << hi - 50 << 100 << true
        << QStringList{"line 1073741824 70 1073741824 70 #000000 1x1",
                       "line 1073741824 20 1073741824 20 #000000 1x1",
                       "line 1073741824 70 1073741824 70 #000000 1x1"};
    QTest::newRow("Y rows and baseline of no width at the lowest")
        << 1 << lo << 0 << true
        << QStringList{"line -1073741824 70 -1073741824 70 #000000 1x1",
                       "line -1073741824 20 -1073741824 20 #000000 1x1",
                       "line -1073741824 70 -1073741824 70 #000000 1x1"};
    // The left edge lies beyond the surface; only the far edge is drawn.
    QTest::newRow("X far edge past the upper limit")
        << 2 << hi - 50 << 100 << false << QStringList{"line 1073741824 20 1073741824 70 #000000 1x1"};
}

void TestGTDraw::gridsOfBodiesBeyondInt() {
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, w);
    QFETCH(bool, baseline);
    QFETCH(QStringList, log);

    GTAxis a(type);
    a.SetRange(0, 10);
    a.tickIncrement(10);
    a.GridPenSize(1);
    a.baseLineVisible(baseline);
    RecordingSurface g(600, 400);
    a.renderGrid(g, x, 20, w, 50);
    a.renderBaseline(g, x, 20, w, 50);
    QCOMPARE(g.log(), log);
}

void TestGTDraw::gridPen_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("pen");
    QTest::newRow("72 dpi") << 72 << 1;
    QTest::newRow("144 dpi") << 144 << 2;
    QTest::newRow("100 dpi truncates") << 100 << 1;
}

void TestGTDraw::gridPen() {
    QFETCH(int, resolution);
    QFETCH(int, pen);
    GTAxis a(1);
    a.SetRange(0, 10);
    a.tickIncrement(10);
    a.GridPenSize(1);
    a.GridPenColor(QColor(0, 128, 0));
    a.Resolution(resolution);
    RecordingSurface g(600, 400);
    g.setForeColor(QColor(9, 9, 9));
    a.renderGrid(g, 10, 20, 100, 50);
    QCOMPARE(g.calls().size(), size_t(2));
    for (const RecordedCall &c : g.calls()) {
        QCOMPARE(c.penWidth, pen);
        QCOMPARE(c.penHeight, pen);
        QCOMPARE(c.color, QColor(0, 128, 0));
    }
    QCOMPARE(g.foreColor(), QColor(9, 9, 9));
    QCOMPARE(g.penWidth(), 1);

    // A hidden axis draws no grid, but still its baseline.
    a.visible(false);
    a.baseLineVisible(true);
    g.clear();
    a.renderGrid(g, 10, 20, 100, 50);
    QVERIFY(g.calls().empty());
    a.renderBaseline(g, 10, 20, 100, 50);
    QCOMPARE(g.log(), QStringList{QStringLiteral("line 10 70 109 70 #000000 %1x%1").arg(pen)});
}

// Baselines over the body (10, 20, 100 x 50), range 0..10 unless given.
void TestGTDraw::baselines_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("line"); // "" for none

    QTest::newRow("Y inside") << 1 << 5.0 << 10.0 << "line 10 45 109 45";
    QTest::newRow("Y at the minimum: bottom edge") << 1 << 0.0 << 10.0 << "line 10 70 109 70";
    QTest::newRow("Y at the maximum: top edge") << 1 << 10.0 << 10.0 << "line 10 20 109 20";
    QTest::newRow("Y above the range") << 1 << 10.5 << 10.0 << "";
    QTest::newRow("Y below the range") << 1 << -0.5 << 10.0 << "";
    QTest::newRow("Y empty range") << 1 << 0.0 << 0.0 << "";
    QTest::newRow("X inside") << 2 << 2.5 << 10.0 << "line 35 20 35 70";
    QTest::newRow("X at the minimum: left edge") << 2 << 0.0 << 10.0 << "line 10 20 10 70";
    QTest::newRow("X at the maximum: right edge") << 2 << 10.0 << 10.0 << "line 110 20 110 70";
    QTest::newRow("X outside") << 2 << 11.0 << 10.0 << "";
    QTest::newRow("X empty range") << 2 << 0.0 << 0.0 << "";
}

void TestGTDraw::baselines() {
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(double, maximum);
    QFETCH(QString, line);

    GTAxis a(type);
    a.SetRange(0, maximum);
    a.baseLine(value);
    a.baseLineColor(QColor(255, 0, 0));
    RecordingSurface g(600, 400);
    a.renderBaseline(g, 10, 20, 100, 50);
    QVERIFY(g.calls().empty()); // not visible yet
    a.baseLineVisible(true);
    a.visible(false); // the axis's own visibility plays no part
    a.renderBaseline(g, 10, 20, 100, 50);
    if (line.isEmpty()) {
        QVERIFY(g.calls().empty());
        return;
    }
    QCOMPARE(g.log(), QStringList{line + QStringLiteral(" #ff0000 1x1")});
    QCOMPARE(g.foreColor(), QColor(0, 0, 0));
}

// Where a series draws its axes around the body (100, 80, 400 x 200) and how
// it grows the insets. X band 35, Y band 14 + 7 + 13 (".0" and "5.0" below 10).
void TestGTDraw::seriesBands_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("xOnTop");
    QTest::addColumn<bool>("yOnRight");
    QTest::addColumn<int>("seriesCount");
    QTest::addColumn<QList<int>>("insets");    // left, top, right, bottom
    QTest::addColumn<QList<int>>("axisLines"); // y of each X axis line, x of each Y axis line

    QTest::newRow("default sides") << 0 << false << false << 1 << QList<int>{41, 0, 0, 35}
                                   << QList<int>{280, 100};
    QTest::newRow("X on top") << 0 << true << false << 1 << QList<int>{41, 35, 0, 0} << QList<int>{80, 100};
    QTest::newRow("Y on the right") << 0 << false << true << 1 << QList<int>{0, 0, 41, 35}
                                    << QList<int>{280, 500};
    QTest::newRow("two series stack outward")
        << 0 << false << false << 2 << QList<int>{82, 0, 0, 70} << QList<int>{280, 100, 315, 59};
    QTest::newRow("type 12: axes, no chart")
        << 12 << false << false << 1 << QList<int>{41, 0, 0, 35} << QList<int>{280, 100};
    QTest::newRow("pie: no axes, insets unchanged")
        << 9 << false << false << 1 << QList<int>{0, 0, 0, 0} << QList<int>{};
}

void TestGTDraw::seriesBands() {
    QFETCH(int, type);
    QFETCH(bool, xOnTop);
    QFETCH(bool, yOnRight);
    QFETCH(int, seriesCount);
    QFETCH(QList<int>, insets);
    QFETCH(QList<int>, axisLines);

    RecordingSurface g(800, 500);
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<GTSeriesPtr> all;
    for (int i = 0; i < seriesCount; ++i) {
        auto s = std::make_shared<GTSeries>(type);
        s->AddDataValue(0, 0);
        s->AddDataValue(10, 10);
        s->XAxis()->top(xOnTop);
        s->YAxis()->right(yOnRight);
        s->XAxis()->tickIncrement(5);
        s->YAxis()->tickIncrement(5);
        s->XAxisHeight(800);
        s->YAxisWidth(500);
        all.push_back(s);
    }
    for (const auto &s : all)
        s->Render(g, 100, 80, left, top, right, bottom, 400, 200);
    QCOMPARE((QList<int>{left, top, right, bottom}), insets);
    // Axis lines: the full-length lines along the body's sides.
    QList<int> got;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line"))) {
        if (c->args[2] - c->args[0] == 400 && c->args[1] == c->args[3])
            got << c->args[1];
        else if (c->args[3] - c->args[1] == 200 && c->args[0] == c->args[2])
            got << c->args[0];
    }
    QCOMPARE(got, axisLines);
    if (type == 9)
        QVERIFY(allCalls(g, QStringLiteral("string")).empty()); // no axis labels
}

void TestGTDraw::columnRangePrePass_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QList<double>>>("points"); // Y values of each point
    QTest::addColumn<QList<double>>("afterHeight");   // Y range after XAxisHeight
    QTest::addColumn<QList<double>>("afterWidth");    // after YAxisWidth

    QTest::newRow("stacked: totals") << 3 << QList<QList<double>>{{2, 3}, {8}, {1, 1, 1}}
                                     << QList<double>{3, 8} << QList<double>{0, 8};
    QTest::newRow("stacked: negative totals")
        << 3 << QList<QList<double>>{{-4}, {-1}} << QList<double>{-4, -1} << QList<double>{-4, 0};
    QTest::newRow("clustered: every value")
        << 5 << QList<QList<double>>{{2, 7}, {-1}} << QList<double>{-1, 7} << QList<double>{-1, 7};
    QTest::newRow("stacked: no points")
        << 3 << QList<QList<double>>{} << QList<double>{0, 0} << QList<double>{0, 0};
    QTest::newRow("clustered: no points")
        << 5 << QList<QList<double>>{} << QList<double>{0, 0} << QList<double>{0, 0};
    QTest::newRow("percent columns: left alone")
        << 4 << QList<QList<double>>{{2, 7}} << QList<double>{-9, 9} << QList<double>{-9, 9};
}

void TestGTDraw::columnRangePrePass() {
    QFETCH(int, type);
    QFETCH(QList<QList<double>>, points);
    QFETCH(QList<double>, afterHeight);
    QFETCH(QList<double>, afterWidth);

    GTSeries s(type);
    for (const QList<double> &ys : points) {
        auto p = std::make_shared<GTDataPoint>(0, ys.front());
        for (qsizetype i = 1; i < ys.size(); ++i)
            p->extraYValue(ys[i]);
        s.AddDataPoint(p);
    }
    s.SetYRange(-9, 9);
    s.XAxisHeight(400);
    QCOMPARE((QList<double>{s.YMin(), s.YMax()}), afterHeight);
    QCOMPARE(s.YAxis()->minimum(), afterHeight[0]);
    s.YAxisWidth(400);
    QCOMPARE((QList<double>{s.YMin(), s.YMax()}), afterWidth);
    QCOMPARE(s.YAxis()->maximum(), afterWidth[1]);
}

void TestGTDraw::lineChartShapes() {
    GTSeries s(0);
    s.PenColor(QColor(0, 0, 255));
    s.AddDataValue(5, 5);
    s.SetXRange(5, 5); // zero range: one unit a pixel
    s.SetYRange(0, 10);
    RecordingSurface g(600, 400);
    int l = 0, t = 0, r = 0, b = 0;
    s.Render(g, 10, 20, l, t, r, b, 100, 50);
    const RecordedCall *chart = firstCall(g, QStringLiteral("picture"));
    QCOMPARE(chart->args, (std::vector<int>{10, 20, 100, 50, 0}));
    QVERIFY(shapesOf(*chart).empty()); // no symbol
    const std::vector<LineRun> &one = chart->picture->lineRuns;
    QCOMPARE(one.size(), size_t(1)); // one zero-length segment
    QCOMPARE(one[0].points, (std::vector<QPoint>{{0, 25}, {0, 25}}));

    // A value above the range lies above the body; nothing is clamped.
    s.AddDataValue(6, 20);
    s.SetXRange(5, 6);
    s.SetYRange(0, 10);
    g.clear();
    s.Render(g, 10, 20, l, t, r, b, 100, 50);
    const auto &two = firstCall(g, QStringLiteral("picture"))->picture->lineRuns;
    QCOMPARE(two.size(), size_t(1));
    QCOMPARE(two[0].points.back(), QPoint(100, -50));

    // A body without width draws no chart.
    g.clear();
    s.Render(g, 10, 20, l, t, r, b, 0, 50);
    QVERIFY(allCalls(g, QStringLiteral("picture")).empty());
}

void TestGTDraw::areaFigure() {
    GTSeries s(1);
    s.PenColor(QColor(0, 128, 0));
    s.PlotSymbol(4);
    auto labelled = std::make_shared<GTDataPoint>(0, 10);
    labelled->text = QStringLiteral("peak");
    s.AddDataPoint(labelled);
    s.AddDataValue(10, 0);
    s.SetXRange(0, 10);
    s.SetYRange(0, 20);
    RecordingSurface g(600, 400);
    int l = 0, t = 0, r = 0, b = 0;
    s.Render(g, 10, 20, l, t, r, b, 100, 50);
    const auto &shapes = shapesOf(*firstCall(g, QStringLiteral("picture")));
    // Symbol and label of each point, then the figure over them.
    QCOMPARE(shapes.size(), size_t(4));
    QCOMPARE(int(shapes[0].kind), int(VectorShape::Kind::Rect));
    QCOMPARE(int(shapes[1].kind), int(VectorShape::Kind::Text));
    QCOMPARE(shapes[1].text, QStringLiteral("peak"));
    QCOMPARE(int(shapes[2].kind), int(VectorShape::Kind::Rect));
    const VectorShape &figure = shapes[3];
    QCOMPARE(int(figure.kind), int(VectorShape::Kind::Figure));
    QCOMPARE(figure.borderColor, QColor(0, 128, 0));
    QCOMPARE(figure.fillColor, QColor(0, 128, 0));
    QCOMPARE(figure.borderWidth, 1.0);
    const std::vector<QPointF> vertices{{0, 50}, {0, 25}, {0, 25}, {100, 50}, {100, 50}, {0, 50}};
    QCOMPARE(figure.points, vertices);
    // Labels off: no second picture.
    QCOMPARE(allCalls(g, QStringLiteral("picture")).size(), size_t(1));

    // Pen size 1 at 144 dpi: a border two pixels wide.
    s.Resolution(144);
    g.clear();
    s.Render(g, 10, 20, l, t, r, b, 100, 50);
    QCOMPARE(shapesOf(*firstCall(g, QStringLiteral("picture"))).back().borderWidth, 2.0);

    // No points: the outline runs along the bottom edge and back.
    GTSeries empty(1);
    g.clear();
    empty.Render(g, 10, 20, l, t, r, b, 100, 50);
    const auto &only = shapesOf(*firstCall(g, QStringLiteral("picture")));
    QCOMPARE(only.size(), size_t(1));
    QCOMPARE(only[0].points, (std::vector<QPointF>{{0, 50}, {100, 50}, {0, 50}}));
}

void TestGTDraw::plotSymbols_data() {
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("kind"); // -1: no symbol
    QTest::addColumn<bool>("fillColorSet");
    QTest::addColumn<double>("fillOpacity");
    QTest::addColumn<double>("size");

    const int oval = int(VectorShape::Kind::Oval), rect = int(VectorShape::Kind::Rect);
    QTest::newRow("1 open circle at 72") << 1 << 72 << oval << false << 0.0 << 2.0;
    QTest::newRow("2 filled circle at 72") << 2 << 72 << oval << true << 100.0 << 2.0;
    QTest::newRow("3 open square at 72") << 3 << 72 << rect << true << 0.0 << 2.0;
    QTest::newRow("4 filled square at 72") << 4 << 72 << rect << true << 100.0 << 2.0;
    QTest::newRow("1 open circle at 144") << 1 << 144 << oval << false << 0.0 << 4.0;
    QTest::newRow("2 filled circle at 144") << 2 << 144 << oval << true << 100.0 << 4.0;
    QTest::newRow("3 open square at 144") << 3 << 144 << rect << true << 0.0 << 4.0;
    QTest::newRow("4 filled square at 144") << 4 << 144 << rect << true << 100.0 << 4.0;
    QTest::newRow("0 none") << 0 << 72 << -1 << false << 0.0 << 0.0;
    QTest::newRow("5 none") << 5 << 72 << -1 << false << 0.0 << 0.0;
    QTest::newRow("-1 none") << -1 << 72 << -1 << false << 0.0 << 0.0;
}

void TestGTDraw::plotSymbols() {
    QFETCH(int, symbol);
    QFETCH(int, resolution);
    QFETCH(int, kind);
    QFETCH(bool, fillColorSet);
    QFETCH(double, fillOpacity);
    QFETCH(double, size);

    GTSeries s(2);
    s.PenColor(QColor(200, 0, 0));
    s.PlotSymbol(symbol);
    s.AddDataValue(2.5, 5);
    s.SetXRange(0, 10);
    s.SetYRange(0, 10);
    s.Resolution(resolution);
    RecordingSurface g(600, 400);
    int l = 0, t = 0, r = 0, b = 0;
    s.Render(g, 10, 20, l, t, r, b, 101, 51);
    const RecordedCall *chart = firstCall(g, QStringLiteral("picture"));
    const auto &shapes = shapesOf(*chart);
    const std::vector<LineRun> &runs = chart->picture->lineRuns;
    QVERIFY(!runs.empty());
    QCOMPARE(runs.front().width, resolution / 72.0);
    if (kind < 0) {
        QVERIFY(shapes.empty());
        QCOMPARE(runs.size(), size_t(1));
        return;
    }
    // The zero-length first segment, then the symbol over it.
    QCOMPARE(shapes.size(), size_t(1));
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].position, size_t(0));
    const VectorShape &sym = shapes[0];
    QCOMPARE(int(sym.kind), kind);
    // Centred on the truncated position (25.25, 25.5).
    QCOMPARE(sym.x, 25.0);
    QCOMPARE(sym.y, 25.0);
    QCOMPARE(sym.width, size);
    QCOMPARE(sym.height, size);
    QCOMPARE(sym.borderColor, QColor(200, 0, 0));
    QCOMPARE(sym.borderWidth, resolution / 72.0);
    QCOMPARE(sym.borderOpacity, 100.0);
    QCOMPARE(sym.fillOpacity, fillOpacity);
    QCOMPARE(sym.fillColor == QColor(200, 0, 0), fillColorSet);
}

void TestGTDraw::labelsPass() {
    GTSeries s(1);
    auto p = std::make_shared<GTDataPoint>(5, 5);
    p->text = QStringLiteral("x");
    s.AddDataPoint(p);
    s.SetXRange(0, 10);
    s.SetYRange(0, 10);
    s.dataLabelsVisible = true;
    RecordingSurface g(600, 400);
    int l = 0, t = 0, r = 0, b = 0;
    s.Render(g, 10, 20, l, t, r, b, 100, 50);
    // The area places the label under its figure and again in the labels
    // picture drawn over the chart.
    const auto pictures = allCalls(g, QStringLiteral("picture"));
    QCOMPARE(pictures.size(), size_t(2));
    QCOMPARE(pictures[1]->args, (std::vector<int>{10, 20, 100, 50, 0}));
    QCOMPARE(shapesOf(*pictures[1]).size(), size_t(1));
    QCOMPARE(shapesOf(*pictures[1]).front().text, QStringLiteral("x"));
    QCOMPARE(shapesOf(*pictures[0]).front().text, QStringLiteral("x"));
}

// A graph without series on a 400 x 300 surface.
void TestGTDraw::graphTitleAndBody_data() {
    QTest::addColumn<bool>("titleVisible");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("topMargin");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("bodyLeft");

    // Margins: top 5, bottom 7, left 11, right 13 pixels. Body fill first.
    QTest::newRow("visible title") << true << "Plot" << 72 << 0
                                   << QStringList{"fillrect 11 19 376 274 #ffff00",
                                                  "string 185 10 \"Plot\" #000000 System 12"}
                                   << 11;
    QTest::newRow("hidden title takes no room")
        << false << "Plot" << 72 << 0 << QStringList{"fillrect 11 5 376 288 #ffff00"} << 11;
    QTest::newRow("empty title still reserves its height")
        << true << "" << 72 << 0
        << QStringList{"fillrect 11 19 376 274 #ffff00", "string 199 10 \"\" #000000 System 12"} << 11;
    QTest::newRow("title top margin pushes the body only")
        << true << "Plot" << 72 << 10
        << QStringList{"fillrect 11 29 376 264 #ffff00", "string 185 10 \"Plot\" #000000 System 12"} << 11;
    // Centre 11 + 376 / 2 = 199, less half of 67 x 6.75: -27.125, truncated
    // toward zero; neither clipped nor wrapped.
    QTest::newRow("title wider than the body starts left of it")
        << true << "A title wider than the plot body: it is neither clipped nor wrapped" << 72 << 0
        << QStringList{"fillrect 11 19 376 274 #ffff00", "string -27 10 \"A title wider than the plot body: "
                                                         "it is neither clipped nor wrapped\" "
                                                         "#000000 System 12"}
        << 11;
    QTest::newRow("144 dpi doubles the title, not the margins")
        << true << "Plot" << 144 << 10
        << QStringList{"fillrect 11 53 376 240 #ffff00", "string 172 21 \"Plot\" #000000 System 24"} << 11;
}

void TestGTDraw::graphTitleAndBody() {
    QFETCH(bool, titleVisible);
    QFETCH(QString, title);
    QFETCH(int, resolution);
    QFETCH(int, topMargin);
    QFETCH(QStringList, log);
    QFETCH(int, bodyLeft);

    GTGraph graph;
    graph.text(title);
    graph.titleVisible = titleVisible;
    graph.titleTopMargin(topMargin);
    graph.Resolution(resolution);
    graph.marginTop = 5;
    graph.marginBottom = 7;
    graph.marginLeft = 11;
    graph.marginRight = 13;
    graph.hasBackColor = true;
    graph.backColor = QColor(255, 255, 0);
    auto label = std::make_shared<GTLabel>(0, 1, QStringLiteral("L"));
    graph.addLabel(label);
    RecordingSurface g(400, 300);
    graph.Draw(g);
    QCOMPARE(graph.bodyLeft, bodyLeft);
    QCOMPARE(graph.bodywidth, 376);
    QStringList got = g.log();
    // The free label comes last, its baseline on the body's bottom edge.
    QCOMPARE(got.takeLast(),
             QStringLiteral("string 11 293 \"L\" #000000 System %1").arg(12 * resolution / 72));
    QCOMPARE(got, log);
}

// Margins at the limits of int: the sums that place the body cannot overflow,
// and the body's edges saturate like every coordinate. The same graph, with a
// line chart, also draws through the Qt surface.
void TestGTDraw::extremeMarginsSaturate_data() {
    QTest::addColumn<QList<int>>("margins"); // top, bottom, left, right
    QTest::addColumn<int>("bodyLeft");
    QTest::addColumn<int>("bodywidth");
    QTest::addColumn<QString>("fill");       // the body's fill, empty when there is no body
    QTest::addColumn<QString>("chart");      // the line chart's picture, empty when there is no body
    QTest::addColumn<QList<QPoint>>("ends"); // its lines' ends, relative to the body

    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    constexpr int limit = 1 << 30;
    // A line chart of (1, 2), (3, 4) and (20, 4) on ranges 0..5, whose last
    // point lies beyond the X range: the surface saturates its pixel at 2^30.
    // On the lowest body (2^30 square, corner at -2^30) 2^30 / 5 and
    // 3 x 2^30 / 5 from the corner fall at negative pixels, which truncate
    // up; the far point is 2^31 from the corner, beyond int, and is kept at
    // the int limit.
    QTest::newRow("all at the lowest")
        << QList<int>{lo, lo, lo, lo} << -limit << limit
        << "fillrect -1073741824 -1073741824 1073741824 1073741824 #ffff00"
        << "picture -1073741824 -1073741824 1073741824 1073741824 0"
        << QList<QPoint>{
               {214748365, 644245095}, {644245095, 214748365}, {644245095, 214748365}, {hi, 214748365}};
    QTest::newRow("all at the highest")
        << QList<int>{hi, hi, hi, hi} << 0 << -limit << QString() << QString() << QList<QPoint>();
    // Pixels truncate down; the far point saturates at the body's far edge.
    QTest::newRow("body ending at the upper limit")
        << QList<int>{0, lo, limit - 1000, lo} << limit - 1000 << 1000
        << "fillrect 1073740824 0 1000 1073741824 #ffff00"
        << "picture 1073740824 0 1000 1073741824 0"
        << QList<QPoint>{{200, 644245094}, {600, 214748364}, {600, 214748364}, {1000, 214748364}};
    QTest::newRow("lowest and highest cancel")
        << QList<int>{lo, hi, lo, hi} << 0 << 0 << QString() << QString() << QList<QPoint>();
}

void TestGTDraw::extremeMarginsSaturate() {
    QFETCH(QList<int>, margins);
    QFETCH(int, bodyLeft);
    QFETCH(int, bodywidth);
    QFETCH(QString, fill);
    QFETCH(QString, chart);
    QFETCH(QList<QPoint>, ends);

    GTGraph graph;
    graph.titleVisible = false;
    graph.marginTop = margins[0];
    graph.marginBottom = margins[1];
    graph.marginLeft = margins[2];
    graph.marginRight = margins[3];
    graph.hasBackColor = true;
    graph.backColor = QColor(255, 255, 0);
    RecordingSurface g(400, 300);
    graph.Draw(g);
    QCOMPARE(graph.bodyLeft, bodyLeft);
    QCOMPARE(graph.bodywidth, bodywidth);
    QCOMPARE(g.log(), fill.isEmpty() ? QStringList() : QStringList{fill});

    auto series = std::make_shared<GTSeries>(0);
    series->AddDataValue(1, 2);
    series->AddDataValue(3, 4);
    series->AddDataValue(20, 4);
    series->SetXRange(0, 5);
    series->SetYRange(0, 5);
    // Axes over a body 2^30 pixels long would step through millions of ticks.
    series->XAxis()->visible(false);
    series->YAxis()->visible(false);
    graph.addSeries(series);
    RecordingSurface withChart(400, 300);
    graph.Draw(withChart);
    const QStringList calls = fill.isEmpty() ? QStringList() : QStringList{fill, chart};
    QCOMPARE(withChart.log(), calls);
    QList<QPoint> drawn;
    if (const RecordedCall *c = firstCall(withChart, QStringLiteral("picture")))
        for (const LineRun &r : c->picture->lineRuns)
            drawn.append(QList<QPoint>(r.points.begin(), r.points.end()));
    QCOMPARE(drawn, ends);

    // Every body lies off the Qt surface, and so does the chart drawn at it.
    QtPicture picture(400, 300, 32);
    graph.Draw(*picture.surface());
    QImage blank(400, 300, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    QCOMPARE(picture.image(), blank);
}

void TestGTDraw::twoSeriesStackTheirBands() {
    // Two series without a chart, each with an X band of 35 px below the body
    // and a Y band of 41 px left of it ("10.0" is not measured): the body loses
    // both bands on each side, and the second series' axes lie beyond the first's.
    GTGraph graph;
    graph.hasBackColor = true;
    graph.backColor = QColor(255, 255, 0);
    for (int i = 0; i < 2; ++i) {
        auto s = std::make_shared<GTSeries>(99);
        s->SetXRange(0, 10);
        s->SetYRange(0, 10);
        s->XAxis()->tickIncrement(5);
        s->YAxis()->tickIncrement(5);
        graph.addSeries(s);
    }
    RecordingSurface g(400, 300);
    graph.Draw(g);
    QCOMPARE(graph.bodyLeft, 82);
    QCOMPARE(graph.bodywidth, 318);
    const QStringList log = g.log();
    QCOMPARE(log.front(), QStringLiteral("fillrect 82 0 318 230 #ffff00"));
    for (const char *axisLine :
         {"line 82 230 400 230", "line 82 265 400 265", "line 82 0 82 230", "line 41 0 41 230"})
        QVERIFY2(log.contains(QLatin1String(axisLine) + QLatin1String(" #000000 1x1")), axisLine);
}

void TestGTDraw::bodyTooSmallDrawsNothing() {
    FlightPlot p = altitudePlot();
    RecordingSurface big(1082, 505);
    p.graph->Draw(big);
    QCOMPARE(p.graph->bodyLeft, 68);

    p.graph->marginLeft = 10;
    RecordingSurface narrow(70, 505); // 70 - 10 - 68 = -8
    p.graph->Draw(narrow);
    QVERIFY(narrow.calls().empty());
    QCOMPARE(p.graph->bodywidth, -8);
    QCOMPARE(p.graph->bodyLeft, 68);

    RecordingSurface exact(78, 505); // width 0
    p.graph->Draw(exact);
    QVERIFY(exact.calls().empty());
    QCOMPARE(p.graph->bodywidth, 0);

    RecordingSurface low(1082, 83); // 83 - 48 - 35 = 0 high
    p.graph->Draw(low);
    QVERIFY(low.calls().empty());
    QCOMPARE(p.graph->bodyLeft, 68);
}

void TestGTDraw::glitchRangeDrawsInBoundedTime() {
    FlightPlot p = altitudePlot();
    p.series->AddDataValue(2e9, 1000);
    p.series->SetYRange(0, 35000);
    p.series->SetXRange(0, 2e9);
    QElapsedTimer timer;
    timer.start();
    RecordingSurface g(1082, 505);
    p.graph->Draw(g);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));

    // Steps held at 1 px: one X mark per pixel of the body at most, none off
    // the surface; the end label is the exact end of the stepping.
    int xMarks = 0, gridLines = 0;
    for (const RecordedCall *c : allCalls(g, QStringLiteral("line"))) {
        for (int i : {0, 2})
            QVERIFY(c->args[i] >= 0 && c->args[i] <= 1082);
        if (c->args[1] == 470 && c->args[3] == 474)
            ++xMarks;
        if (c->args[1] == 48 && c->args[3] == 470 && c->args[0] == c->args[2])
            ++gridLines;
    }
    QCOMPARE(xMarks, 1014 + 1);        // x = 68 .. 1081, then the end tick at 1081
    QCOMPARE(gridLines, 1014 + 1 + 1); // X grid lines 68 .. 1081, the far edge, and the Y axis line
    const auto strings = allCalls(g, QStringLiteral("string"));
    bool endLabel = false;
    for (const RecordedCall *c : strings)
        endLabel = endLabel || c->text == u"2000000000.0";
    QVERIFY(endLabel);
}

QTEST_MAIN(TestGTDraw)
#include "test_gt_draw.moc"
