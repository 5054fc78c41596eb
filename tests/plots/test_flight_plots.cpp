// The flight plots without a window: the set-up of both graphs, painting into a
// kept picture, the frame under the pointer, the nearest track point, the
// read-out titles and the rebuild of both series from the track.

#include "decode/flight_tracker.h"
#include "draw/qt_drawing.h"
#include "plots/flight_plots.h"
#include "tests/support/recording_drawing.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using I64 = std::numeric_limits<int64_t>;
using Track = std::vector<MapPointPtr>;
Q_DECLARE_METATYPE(Track)
Q_DECLARE_METATYPE(PlotKind)

namespace {

MapPointPtr point(int64_t frame, double height = 0, double verticalVelocity = 0) {
    auto p = std::make_shared<MapPointClass>();
    p->frame = frame;
    p->height = height;
    p->verticalVelocity = verticalVelocity;
    return p;
}

Track framesOnly(const QList<qint64> &frames) {
    Track t;
    for (qint64 f : frames)
        t.push_back(point(f));
    return t;
}

// Four points: frames 100..400, heights 1000, 2000, 4000, 8000, vertical
// velocities 1, 2, 5, 7.
Track fourPoints() {
    return {point(100, 1000, 1), point(200, 2000, 2), point(300, 4000, 5), point(400, 8000, 7)};
}

QList<QPointF> values(const GTSeries &s) {
    QList<QPointF> v;
    for (const GTDataPointPtr &p : s.myDataPoints)
        v.append(QPointF(p->XValue(), p->YValue()));
    return v;
}

} // namespace

class TestFlightPlots : public QObject {
    Q_OBJECT
private slots:
    void setUp_data();
    void setUp();

    void paintWithoutGraphKeepsBlankPicture();
    void paintDrawsNewPictureAtOrigin();
    void paintTooSmallKeepsBlankPicture();
    void recordedLayout_data();
    void recordedLayout();
    void xTicksStandAtTheirFrames();
    void burstTitleMovesNothingElse();
    void blueOnlyInsideTheBody_data();
    void blueOnlyInsideTheBody();

    void closestTrackPoint_data();
    void closestTrackPoint();
    void frameUnderPointer_data();
    void frameUnderPointer();
    void readoutTitle_data();
    void readoutTitle();

    void rebuild_data();
    void rebuild();
};

// ---- Set-up ---------------------------------------------------------------------

void TestFlightPlots::setUp_data() {
    QTest::addColumn<PlotKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yText");
    QTest::addColumn<double>("yIncrement");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::newRow("altitude") << PlotKind::Altitude << "Radiosonde Altitude Plot"
                              << "Altitude (meters)" << 5000.0 << 0.0 << 35000.0;
    QTest::newRow("vertical velocity") << PlotKind::VerticalVelocity << "Radiosonde Vertical Velocity Plot"
                                       << "Vertical Velocity (meters per second)" << 10.0 << -60.0 << 20.0;
}

void TestFlightPlots::setUp() {
    QFETCH(PlotKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, yText);
    QFETCH(double, yIncrement);
    QFETCH(double, yMin);
    QFETCH(double, yMax);

    const FlightPlot plot = makeFlightPlot(kind);
    QVERIFY(plot.graph && plot.series);
    const GTGraph &g = *plot.graph;
    QCOMPARE(g.text(), title);
    QCOMPARE(g.textColor, QColor(0, 0, 0));
    QCOMPARE(g.textFont, QStringLiteral("Times"));
    QCOMPARE(g.textSize(), 32);
    QCOMPARE(g.titleBottomMargin(), 10);
    QCOMPARE(g.titleTopMargin(), 0);
    QVERIFY(g.titleVisible);
    QVERIFY(!g.hasBackColor);
    QCOMPARE(g.Resolution(), 72);
    QCOMPARE(QList<int>({g.marginTop, g.marginBottom, g.marginLeft, g.marginRight}),
             QList<int>({0, 0, 0, 0}));
    QCOMPARE(g.count(), 1);
    QCOMPARE(g.Series(0), plot.series);

    const GTSeries &s = *plot.series;
    QCOMPARE(s.Type(), 2);
    QCOMPARE(s.Name(), QStringLiteral("scroller"));
    QCOMPARE(s.PenColor(), QColor(0, 0, 255));
    QCOMPARE(s.PenSize(), 1);
    QVERIFY(s.XGridVisible());
    QVERIFY(s.YGridVisible());
    QCOMPARE(s.Count(), 0);
    QCOMPARE(s.XMin(), 0.0);
    QCOMPARE(s.XMax(), 12.0);
    QCOMPARE(s.YMin(), yMin);
    QCOMPARE(s.YMax(), yMax);

    const GTAxis &x = *s.XAxis();
    QCOMPARE(x.text(), QStringLiteral("Frame number (seconds since power on)"));
    QVERIFY(x.bottom());
    QVERIFY(!x.ticksAreValues());
    QVERIFY(x.tickLabelsVisible());
    QVERIFY(x.hasCustomTickIncrement());
    QCOMPARE(x.tickIncrement(), 1000.0);
    QCOMPARE(x.minimum(), 0.0);
    QCOMPARE(x.maximum(), 12.0);

    const GTAxis &y = *s.YAxis();
    QCOMPARE(y.text(), yText);
    QVERIFY(y.left());
    QVERIFY(y.tickLabelsVisible());
    QVERIFY(!y.tickLabelsVertical());
    QVERIFY(y.hasCustomTickIncrement());
    QCOMPARE(y.tickIncrement(), yIncrement);
    QCOMPARE(y.minimum(), yMin);
    QCOMPARE(y.maximum(), yMax);

    // Grids in black, one pixel wide; everything else at the toolkit's defaults.
    for (const GTAxis *a : {&x, &y}) {
        QCOMPARE(a->GridPenSize(), 1);
        QCOMPARE(a->GridPenColor(), QColor(0, 0, 0));
        QVERIFY(a->visible());
        QVERIFY(a->ticksVisible);
        QCOMPARE(a->majorTickSize(), 4);
        QCOMPARE(a->tickSpacing(), 3);
        QCOMPARE(a->innerMargin(), 0);
        QCOMPARE(a->tickType(), 0);
        QCOMPARE(a->tickLabelFormat(), QStringLiteral("-#.0#"));
        QCOMPARE(a->textFont, QStringLiteral("System"));
        QCOMPARE(a->textSize(), 12);
        QVERIFY(!a->baseLineVisible());
    }
}

// ---- Painting -------------------------------------------------------------------

void TestFlightPlots::paintWithoutGraphKeepsBlankPicture() {
    ScopedRecordingPictures recording;
    RecordingSurface canvas(640, 480);
    std::shared_ptr<Picture> kept;
    paintFlightPlot(nullptr, kept, canvas);
    QVERIFY(kept);
    QCOMPARE(QList<int>({kept->width(), kept->height(), kept->depth()}), QList<int>({640, 480, 32}));
    QVERIFY(kept->transparent);
    QVERIFY(canvas.calls().empty());
    QVERIFY(static_cast<RecordingPicture &>(*kept).recorder()->calls().empty());
}

void TestFlightPlots::paintDrawsNewPictureAtOrigin() {
    ScopedRecordingPictures recording;
    const FlightPlot plot = makeFlightPlot(PlotKind::Altitude);
    RecordingSurface canvas(900, 600);
    std::shared_ptr<Picture> kept;
    paintFlightPlot(plot.graph.get(), kept, canvas);
    const std::shared_ptr<Picture> first = kept;
    QVERIFY(first);
    QVERIFY(first->transparent);
    QCOMPARE(canvas.log(), QStringList({QStringLiteral("picture 0 0 900 600 32")}));
    QCOMPARE(canvas.calls()[0].picture, first);
    // The graph drew into the kept picture.
    QVERIFY(!static_cast<RecordingPicture &>(*first).recorder()->calls().empty());

    // Every paint makes a new picture.
    paintFlightPlot(plot.graph.get(), kept, canvas);
    QVERIFY(kept != first);
}

// A canvas lower than the title and axis bands leaves no plot body: the graph
// draws nothing, and the blank picture is still kept and drawn on the canvas.
void TestFlightPlots::paintTooSmallKeepsBlankPicture() {
    ScopedRecordingPictures recording;
    const FlightPlot plot = makeFlightPlot(PlotKind::VerticalVelocity);
    RecordingSurface canvas(300, 60);
    std::shared_ptr<Picture> kept;
    paintFlightPlot(plot.graph.get(), kept, canvas);
    QVERIFY(kept);
    QVERIFY(kept->transparent);
    QCOMPARE(canvas.log(), QStringList({QStringLiteral("picture 0 0 300 60 32")}));
    QCOMPARE(canvas.calls()[0].picture, kept);
    QVERIFY(static_cast<RecordingPicture &>(*kept).recorder()->calls().empty());
}

void TestFlightPlots::recordedLayout_data() {
    QTest::addColumn<PlotKind>("kind");
    QTest::addColumn<int>("bodyLeft");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("yLabels");
    QTest::addColumn<QPointF>("first"); // the two points, (500, first) and (1000, second)
    QTest::addColumn<QPointF>("second");
    // Recorded metrics: "System" 12 is 14 high with 6.75 pixels per character,
    // "Times" 32 is 38 high with ascent 28 and 18 pixels per character. The
    // title band is 38 + 10 high, the X axis band 2 x 14 + 7; the Y axis band
    // is 14 + 3 + 4 wide plus its widest label below the top of the range.
    QTest::newRow("altitude") << PlotKind::Altitude << 14 + 7 + 47
                              << "string 268 28 \"Radiosonde Altitude Plot\" #000000 Times 32"
                              << QStringList{".0",      "5000.0",  "10000.0", "15000.0",
                                             "20000.0", "25000.0", "30000.0", "35000.0"}
                              << QPointF(500, 7000) << QPointF(1000, 35000);
    QTest::newRow("vertical velocity")
        << PlotKind::VerticalVelocity << 14 + 7 + 33
        << "string 180 28 \"Radiosonde Vertical Velocity Plot\" #000000 Times 32"
        << QStringList{"-60.0", "-50.0", "-40.0", "-30.0", "-20.0", "-10.0", ".0", "10.0", "20.0"}
        << QPointF(500, -60) << QPointF(1000, 20);
}

// The layout of a 900 x 600 plot on recorded metrics: title band, Y axis band
// on the left, X axis band at the bottom, the body reaching the right edge;
// grid lines at every Y tick and along the body's edges; the series as two
// blue segments in one vector picture over the body.
void TestFlightPlots::recordedLayout() {
    QFETCH(PlotKind, kind);
    QFETCH(int, bodyLeft);
    QFETCH(QString, title);
    QFETCH(QStringList, yLabels);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    ScopedRecordingPictures recording;
    const FlightPlot plot = makeFlightPlot(kind);
    const FlightPlotDesign design = flightPlotDesign(kind);
    for (const QPointF &p : {first, second})
        appendPlotPoint(*plot.series, p.x(), p.y(), design.yMin, design.yMax);

    RecordingSurface canvas(900, 600);
    std::shared_ptr<Picture> kept;
    paintFlightPlot(plot.graph.get(), kept, canvas);
    const RecordingSurface &rec = *static_cast<RecordingPicture &>(*kept).recorder();
    const int top = 38 + 10, bottom = 600 - (2 * 14 + 7), width = 900 - bodyLeft;
    QCOMPARE(plot.graph->bodyLeft, bodyLeft);
    QCOMPARE(plot.graph->bodywidth, width);

    // Texts: the title, the X axis title, the X labels (0 and the closing
    // tick), then the Y labels from the bottom up, the lowest at the body's
    // bottom edge and the highest at its top edge.
    const QStringList strings = rec.log(QStringLiteral("string"));
    QCOMPARE(strings.value(0), title);
    QStringList texts;
    QList<int> yLabelRows;
    for (const RecordedCall &c : rec.calls()) {
        if (c.op != u"string")
            continue;
        texts.append(c.text);
        if (c.args[0] < bodyLeft && c.args[1] < 580)
            yLabelRows.append(c.args[1]);
    }
    QCOMPARE(texts,
             QStringList({design.title, "Frame number (seconds since power on)", ".0", "1000.0"}) + yLabels);
    QCOMPARE(yLabelRows.size(), yLabels.size());
    QCOMPARE(yLabelRows.first(), bottom);
    QCOMPARE(yLabelRows.last(), top);
    // The X axis title is centred under the body, below the tick labels.
    const RecordedCall &xTitle = rec.calls()[size_t(rec.log().indexOf(strings[1]))];
    QCOMPARE(xTitle.args[0], toPixel(bodyLeft + width / 2.0 - 37 * 6.75 / 2));
    QVERIFY(xTitle.args[1] > 582 && xTitle.args[1] <= 600);

    // Grid: a line across the body at every Y label's row, ending on its last
    // column, and full-height lines along both side edges of the body, the
    // right one on its last column.
    const QStringList lines = rec.log(QStringLiteral("line"));
    for (int row : yLabelRows)
        QVERIFY2(lines.contains(QStringLiteral("line %1 %2 899 %2 #000000 1x1").arg(bodyLeft).arg(row)),
                 qPrintable(QString::number(row)));
    for (int column : {bodyLeft, 899})
        QVERIFY(
            lines.contains(QStringLiteral("line %1 %2 %1 %3 #000000 1x1").arg(column).arg(top).arg(bottom)));

    // The Y axis title stands turned at the picture's left edge.
    const QStringList pictures = rec.log(QStringLiteral("picture"));
    QVERIFY(std::any_of(pictures.begin(), pictures.end(),
                        [](const QString &p) { return p.startsWith(QStringLiteral("picture 0 ")); }));

    // The series: one segment from the first to the second point, scaled from
    // X 0..1000 and the plot's Y range to the body (the first point's segment
    // to itself lies within it).
    const auto seriesCall = std::find_if(rec.calls().begin(), rec.calls().end(), [](const RecordedCall &c) {
        return c.op == u"picture" && c.picture && c.picture->depth() == 0;
    });
    QVERIFY(seriesCall != rec.calls().end());
    QCOMPARE(seriesCall->args, std::vector<int>({bodyLeft, top, width, bottom - top, 0}));
    QVERIFY(seriesCall->picture->shapes.empty());
    const std::vector<LineRun> &runs = seriesCall->picture->lineRuns;
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].color, QColor(0, 0, 255));
    QCOMPARE(runs[0].width, 1.0);
    // The pixels the points fall on, relative to the body, as line ends.
    auto pixel = [&](const QPointF &p) {
        const double x = p.x() * width / 1000;
        const double y =
            (bottom - top) - (p.y() - design.yMin) * (bottom - top) / (design.yMax - design.yMin);
        return QPoint(toPixel(bodyLeft + x) - bodyLeft, toPixel(top + y) - top);
    };
    QCOMPARE(runs[0].points, (std::vector<QPoint>{pixel(first), pixel(second)}));
}

// A live decode at frame 2785 sets the X range to 0..3000: the X axis ticks
// 0, 1000, 2000 and 3000 and the grid lines stand at the pixels where the
// series plots those frames, the closing ones on the body's last column.
void TestFlightPlots::xTicksStandAtTheirFrames() {
    ScopedRecordingPictures recording;
    const FlightPlot plot = makeFlightPlot(PlotKind::Altitude);
    appendPlotPoint(*plot.series, 2785, 12000, 0, 35000);
    QCOMPARE(plot.series->XMax(), 3000.0);
    QCOMPARE(plot.series->XAxis()->maximum(), 3000.0);

    RecordingSurface canvas(902, 600); // a body 834 pixels wide: 278 per 1000 frames
    std::shared_ptr<Picture> kept;
    paintFlightPlot(plot.graph.get(), kept, canvas);
    const RecordingSurface &rec = *static_cast<RecordingPicture &>(*kept).recorder();
    const int left = plot.graph->bodyLeft, width = plot.graph->bodywidth;
    QCOMPARE(width, 834);
    const int top = 38 + 10, bottom = 600 - (2 * 14 + 7);

    QList<int> tickColumns, gridColumns;
    QStringList labels;
    for (const RecordedCall &c : rec.calls()) {
        if (c.op == u"line" && c.args[0] == c.args[2] && c.args[1] == bottom && c.args[3] == bottom + 4)
            tickColumns << c.args[0];
        if (c.op == u"line" && c.args[0] == c.args[2] && c.args[1] == top && c.args[3] == bottom)
            gridColumns << c.args[0];
        if (c.op == u"string" && c.args[1] > bottom && c.text.endsWith(u".0"))
            labels << c.text;
    }
    QList<int> framePixels;
    for (int frame : {0, 1000, 2000, 3000})
        framePixels << std::min(left + frame * width / 3000, left + width - 1);
    QCOMPARE(framePixels, QList<int>({left, left + 278, left + 556, left + 833}));
    QCOMPARE(tickColumns, framePixels);
    QCOMPARE(labels, QStringList({".0", "1000.0", "2000.0", "3000.0"}));
    // The grid: the stepped lines, the far edge, then the Y axis line at the left.
    QCOMPARE(gridColumns, framePixels + QList<int>{left});
}

void TestFlightPlots::burstTitleMovesNothingElse() {
    ScopedRecordingPictures recording;
    const FlightPlot plot = makeFlightPlot(PlotKind::Altitude);
    appendPlotPoint(*plot.series, 700, 12000, 0, 35000);
    auto paintedWithoutTitle = [&] {
        RecordingSurface canvas(900, 600);
        std::shared_ptr<Picture> kept;
        paintFlightPlot(plot.graph.get(), kept, canvas);
        QStringList log = static_cast<RecordingPicture &>(*kept).recorder()->log();
        log.removeFirst(); // the title
        return log;
    };
    const QStringList before = paintedWithoutTitle();
    plot.graph->text(QStringLiteral("Radiosonde Altitude Plot - burst 31201.6 39.12372 -76.82884"));
    QCOMPARE(paintedWithoutTitle(), before);
}

void TestFlightPlots::blueOnlyInsideTheBody_data() {
    QTest::addColumn<PlotKind>("kind");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("altitude") << PlotKind::Altitude << 0.0 << 35000.0;
    QTest::newRow("vertical velocity") << PlotKind::VerticalVelocity << -60.0 << 20.0;
}

// Painted through Qt: the series line, from the bottom left corner of the body
// up to its top and back down to its bottom right corner, is the only blue and
// stays within the body, which lies between the title band and the X axis band.
void TestFlightPlots::blueOnlyInsideTheBody() {
    QFETCH(PlotKind, kind);
    QFETCH(double, low);
    QFETCH(double, high);
    const FlightPlot plot = makeFlightPlot(kind);
    for (const auto &[frame, value] : {std::pair{0.0, low}, {1000.0, high}, {2000.0, low}})
        appendPlotPoint(*plot.series, frame, value, low, high);

    QtPicture canvas(900, 600, 32);
    std::shared_ptr<Picture> kept;
    paintFlightPlot(plot.graph.get(), kept, *canvas.surface());
    const QImage image = static_cast<QtPicture &>(*kept).image();

    const auto titleFont = std::make_shared<QtPicture>(1, 1, 32);
    titleFont->surface()->setTextFont(QStringLiteral("Times"));
    titleFont->surface()->setTextSize(32);
    const auto labelFont = std::make_shared<QtPicture>(1, 1, 32);
    labelFont->surface()->setTextSize(12);
    const int top = titleFont->surface()->textHeight() + 10;
    const int bottom = 600 - (2 * labelFont->surface()->textHeight() + 7);
    const GTGraph &g = *plot.graph;
    QVERIFY(g.bodyLeft > 0 && g.bodywidth > 0 && g.bodyLeft + g.bodywidth == 900);
    const QRect body(g.bodyLeft, top, g.bodywidth + 1, bottom - top + 1);

    QRect blue;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 255))
                blue |= QRect(x, y, 1, 1);
    QVERIFY2(body.contains(blue), qPrintable(QStringLiteral("blue %1,%2 %3x%4")
                                                 .arg(blue.x())
                                                 .arg(blue.y())
                                                 .arg(blue.width())
                                                 .arg(blue.height())));
    // The line spans the body from edge to edge and from bottom to top.
    QVERIFY(blue.left() <= g.bodyLeft + 1 && blue.right() >= 898);
    QVERIFY(blue.top() <= top + 1 && blue.bottom() >= bottom - 1);
    // The body's right edge shows: a grid line on the picture's last column.
    for (int y : {top + 5, (top + bottom) / 2})
        QCOMPARE(image.pixelColor(899, y), QColor(0, 0, 0));
}

// ---- Read-out -------------------------------------------------------------------

void TestFlightPlots::closestTrackPoint_data() {
    QTest::addColumn<QList<qint64>>("frames");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("index");
    QTest::newRow("empty track") << QList<qint64>{} << qint64(0) << qint64(-1);
    QTest::newRow("nearest") << QList<qint64>{100, 200, 300} << qint64(240) << qint64(1);
    QTest::newRow("beyond the last") << QList<qint64>{100, 200, 300} << qint64(5000) << qint64(2);
    QTest::newRow("equal distances: the first") << QList<qint64>{100, 200, 300} << qint64(250) << qint64(1);
    QTest::newRow("equal frames: the first") << QList<qint64>{300, 200, 200} << qint64(200) << qint64(1);
    QTest::newRow("just within reach") << QList<qint64>{0} << qint64(99998) << qint64(0);
    QTest::newRow("out of reach") << QList<qint64>{0} << qint64(99999) << qint64(-1);
    QTest::newRow("opposite extremes")
        << QList<qint64>{qint64(I64::min()), qint64(I64::max())} << qint64(I64::max()) << qint64(1);
    QTest::newRow("extremes out of reach")
        << QList<qint64>{qint64(I64::min()), qint64(I64::max())} << qint64(0) << qint64(-1);
}

void TestFlightPlots::closestTrackPoint() {
    QFETCH(QList<qint64>, frames);
    QFETCH(qint64, frame);
    QFETCH(qint64, index);
    QCOMPARE(findTrackPointClosestToFrame(framesOnly(frames), frame), index);
}

void TestFlightPlots::frameUnderPointer_data() {
    QTest::addColumn<qint64>("x");
    QTest::addColumn<int>("bodyLeft");
    QTest::addColumn<int>("bodywidth");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<bool>("formed");
    QTest::addColumn<qint64>("frame");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("body's left edge") << qint64(100) << 100 << 1000 << 0.0 << 1000.0 << true << qint64(0);
    QTest::newRow("body's right edge")
        << qint64(1100) << 100 << 1000 << 0.0 << 1000.0 << true << qint64(1000);
    QTest::newRow("range spread over the body")
        << qint64(350) << 100 << 500 << 0.0 << 12.0 << true << qint64(6);
    QTest::newRow("range ends cut to whole frames")
        << qint64(600) << 100 << 1000 << 0.9 << 1000.9 << true << qint64(500);
    QTest::newRow("offset range") << qint64(200) << 100 << 400 << 4000.0 << 4800.0 << true << qint64(4200);
    QTest::newRow("half rounds up") << qint64(1) << 0 << 4 << 0.0 << 2.0 << true << qint64(1);
    QTest::newRow("negative half rounds down") << qint64(-1) << 0 << 4 << 0.0 << 2.0 << true << qint64(-1);
    QTest::newRow("left of the body") << qint64(0) << 100 << 1000 << 0.0 << 1000.0 << true << qint64(-100);
    QTest::newRow("no body width") << qint64(500) << 100 << 0 << 0.0 << 1000.0 << false << qint64(0);
    QTest::newRow("negative body width") << qint64(500) << 100 << -20 << 0.0 << 1000.0 << false << qint64(0);
    QTest::newRow("X minimum not a number")
        << qint64(500) << 100 << 1000 << nan << 1000.0 << false << qint64(0);
    QTest::newRow("infinite X maximum") << qint64(500) << 100 << 1000 << 0.0 << inf << false << qint64(0);
    // Range ends saturate to the int64 limits; their difference does not wrap.
    QTest::newRow("widest range") << qint64(1) << 0 << 2 << -1e19 << 1e19 << true << qint64(0);
    QTest::newRow("extreme pointer") << qint64(I64::min()) << 1 << 1 << 0.0 << 1.0 << true
                                     << qint64(I64::min());
}

void TestFlightPlots::frameUnderPointer() {
    QFETCH(qint64, x);
    QFETCH(int, bodyLeft);
    QFETCH(int, bodywidth);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(bool, formed);
    QFETCH(qint64, frame);
    const std::optional<int64_t> got = ::frameUnderPointer(x, PlotGeometry{bodyLeft, bodywidth, xMin, xMax});
    QCOMPARE(got.has_value(), formed);
    if (formed)
        QCOMPARE(*got, frame);
}

void TestFlightPlots::readoutTitle_data() {
    QTest::addColumn<PlotKind>("kind");
    QTest::addColumn<Track>("track");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<int>("bodywidth");
    QTest::addColumn<QString>("title"); // null: the title stays as it was

    // The body starts at x = 100 and spans frames 0..1000 over 1000 pixels, so
    // the frame under the pointer is x - 100.
    const auto A = PlotKind::Altitude;
    const auto V = PlotKind::VerticalVelocity;
    QTest::newRow("empty track") << A << Track{} << qint64(500) << 1000 << "Tolvane";
    QTest::newRow("empty track, no body") << V << Track{} << qint64(500) << 0 << "Tolvane";
    QTest::newRow("one point, pointer far away")
        << A << Track{point(5000, 1200.5, 3)} << qint64(100) << 1000 << "Frame: 5000  Altitude: 1200.5 m";
    QTest::newRow("one point, vertical velocity")
        << V << Track{point(5000, 1200.5, -3.25)} << qint64(100) << 1000
        << "Frame: 5000  Vertical Velocity: -3.25 m   at Altitude: 1200.5 m";
    QTest::newRow("one point out of reach")
        << A << Track{point(200000, 1, 1)} << qint64(100) << 1000 << QString();
    QTest::newRow("two points: the nearer second one's frame, both means")
        << A << Track{point(100, 1000, 2), point(200, 3000, 4)} << qint64(300) << 1000
        << "Frame: 200  Altitude: 2000 m";
    QTest::newRow("two points: the nearer first one's frame")
        << A << Track{point(100, 1000, 2), point(200, 3000, 4)} << qint64(240) << 1000
        << "Frame: 100  Altitude: 2000 m";
    QTest::newRow("two points, vertical velocity")
        << V << Track{point(100, 1000, 2), point(200, 3000, 5)} << qint64(300) << 1000
        << "Frame: 200  Vertical Velocity: 3.5 m   at Altitude: 2000 m";
    // Means shown to two decimals: 31195.949999999997 and 0.15000000000000002
    // as computed; a mean that rounds to zero shows no sign.
    QTest::newRow("means rounded to two decimals")
        << V << Track{point(100, 31195.85, 0.1), point(200, 31196.05, 0.2)} << qint64(200) << 1000
        << "Frame: 100  Vertical Velocity: 0.15 m   at Altitude: 31195.95 m";
    QTest::newRow("mean rounded to zero")
        << V << Track{point(100, 1000.004, -0.002), point(200, 1000.001, 0.001)} << qint64(200) << 1000
        << "Frame: 100  Vertical Velocity: 0 m   at Altitude: 1000 m";
    QTest::newRow("middle point: its neighbours' mean")
        << A << fourPoints() << qint64(300) << 1000 << "Frame: 200  Altitude: 2500 m";
    QTest::newRow("middle point, vertical velocity")
        << V << fourPoints() << qint64(400) << 1000
        << "Frame: 300  Vertical Velocity: 4.5 m   at Altitude: 5000 m";
    QTest::newRow("first point: mean of the first two")
        << A << fourPoints() << qint64(150) << 1000 << "Frame: 100  Altitude: 1500 m";
    QTest::newRow("last point: mean of the last two")
        << V << fourPoints() << qint64(600) << 1000
        << "Frame: 400  Vertical Velocity: 6 m   at Altitude: 6000 m";
    QTest::newRow("equal distances: the earlier point")
        << A << fourPoints() << qint64(350) << 1000 << "Frame: 200  Altitude: 2500 m";
    QTest::newRow("pointer over the Y axis band")
        << A << fourPoints() << qint64(20) << 1000 << "Frame: 100  Altitude: 1500 m";
    QTest::newRow("no body width") << A << fourPoints() << qint64(300) << 0 << QString();
    QTest::newRow("negative body width") << V << fourPoints() << qint64(300) << -3 << QString();
}

void TestFlightPlots::readoutTitle() {
    QFETCH(PlotKind, kind);
    QFETCH(Track, track);
    QFETCH(qint64, x);
    QFETCH(int, bodywidth);
    QFETCH(QString, title);
    const std::optional<QString> got =
        plotReadoutTitle(kind, track, x, PlotGeometry{100, bodywidth, 0, 1000});
    QCOMPARE(got.has_value(), !title.isNull());
    if (got)
        QCOMPARE(*got, title);
}

// ---- Rebuild --------------------------------------------------------------------

void TestFlightPlots::rebuild_data() {
    QTest::addColumn<Track>("track");
    QTest::addColumn<double>("last");

    // The series start out holding five points with the X range a decode-file
    // load leaves (0..3000); the track then lost one point.
    Track deleted = fourPoints();
    deleted.erase(deleted.begin() + 1);
    // The X range ends at the last point's frame rounded up to a whole thousand.
    QTest::newRow("after a deletion") << deleted << 1000.0;
    Track lastDeleted = fourPoints();
    lastDeleted.pop_back();
    QTest::newRow("last point deleted") << lastDeleted << 1000.0;
    QTest::newRow("last frame beyond a thousand") << Track{point(100), point(2785)} << 3000.0;
    QTest::newRow("last frame a whole thousand") << Track{point(100), point(2000)} << 2000.0;
    QTest::newRow("every point deleted") << Track{} << 0.0;
}

void TestFlightPlots::rebuild() {
    QFETCH(Track, track);
    QFETCH(double, last);

    const FlightPlot altitudePlot = makeFlightPlot(PlotKind::Altitude);
    const FlightPlot ascentPlot = makeFlightPlot(PlotKind::VerticalVelocity);
    GTSeries &alt = *altitudePlot.series;
    GTSeries &asc = *ascentPlot.series;
    for (int i = 0; i < 5; ++i) {
        appendPlotPoint(alt, 2500 + i * 100, 30000, 0, 35000);
        appendPlotPoint(asc, 2500 + i * 100, -50, -60, 20);
    }
    alt.SetXRange(0, 3000);
    asc.SetXRange(0, 3000);

    rebuildPlotSeries(track, alt, asc);

    QList<QPointF> heights, velocities;
    for (const MapPointPtr &p : track) {
        heights.append(QPointF(double(p->frame), p->height));
        velocities.append(QPointF(double(p->frame), p->verticalVelocity));
    }
    QCOMPARE(values(alt), heights);
    QCOMPARE(values(asc), velocities);
    const struct {
        const GTSeries &s;
        double yMin, yMax;
    } expected[] = {{alt, 0, 35000}, {asc, -60, 20}};
    for (const auto &e : expected) {
        QCOMPARE(e.s.XMin(), 0.0);
        QCOMPARE(e.s.XMax(), last);
        QCOMPARE(e.s.YMin(), e.yMin);
        QCOMPARE(e.s.YMax(), e.yMax);
        // The axes carry the same ranges.
        QCOMPARE(e.s.XAxis()->minimum(), 0.0);
        QCOMPARE(e.s.XAxis()->maximum(), last);
        QCOMPARE(e.s.YAxis()->minimum(), e.yMin);
        QCOMPARE(e.s.YAxis()->maximum(), e.yMax);
    }
}

QTEST_MAIN(TestFlightPlots)
#include "test_flight_plots.moc"
