// Column, bar and pie charts of a series: the exact segments, value labels and
// slices they draw, the order in which they ask a colour table, the ranges and
// tick counts they widen before drawing, random segment colours, and drawing
// with values that are not numbers, infinite, huge or crowded into a tiny range.
#include "draw/qt_drawing.h"
#include "graph/gt_series.h"
#include "tests/support/recording_drawing.h"
#include "text/numbers.h"

#include <QRect>
#include <QtTest>
#include <cmath>
#include <limits>
#include <set>

namespace {

const QColor penColor(0x12, 0x34, 0x56);
constexpr double pi = 3.141592653589793;

// A colour table of red, green and blue that remembers every index asked for.
class TableColors : public GTColorTableProvider {
public:
    QColor getColor(int index) override {
        asked << index;
        static const QColor table[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        return table[((index % 3) + 3) % 3];
    }
    QList<int> asked;
};

// Points written "x1,x2:y1,y2 | x:y": each point's X values, a colon and its Y
// values.
void addPoints(GTSeries &series, const QString &text) {
    for (const QString &pointText : text.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList halves = pointText.trimmed().split(u':');
        const QStringList xs = halves.value(0).split(u',');
        const QStringList ys = halves.value(1).split(u',');
        auto point = std::make_shared<GTDataPoint>(textToDouble(xs.first()), textToDouble(ys.first()));
        for (qsizetype i = 1; i < xs.size(); ++i)
            point->extraXValue(textToDouble(xs[i]));
        for (qsizetype i = 1; i < ys.size(); ++i)
            point->extraYValue(textToDouble(ys[i]));
        series.AddDataPoint(point);
    }
}

// Draws the series through its Render into the plot body, with both axes
// hidden so that only the chart reaches the surface.
void drawChart(GTSeries &series, const QRect &body, Surface &g) {
    series.XAxis()->visible(false);
    series.YAxis()->visible(false);
    int left = 0, top = 0, right = 0, bottom = 0;
    series.Render(g, body.x(), body.y(), left, top, right, bottom, body.width(), body.height());
}

// A recording surface that also counts the calls handed a coordinate, size or
// angle that is not a finite number.
class FiniteCheckingSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    int nonFinite = 0;
    void drawString(const QString &s, double x, double y) override {
        check({x, y});
        RecordingSurface::drawString(s, x, y);
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        check({x1, y1, x2, y2});
        RecordingSurface::drawLine(x1, y1, x2, y2);
    }
    void drawRect(double x, double y, double w, double h) override {
        check({x, y, w, h});
        RecordingSurface::drawRect(x, y, w, h);
    }
    void fillRect(double x, double y, double w, double h) override {
        check({x, y, w, h});
        RecordingSurface::fillRect(x, y, w, h);
    }
    void fillOval(double x, double y, double w, double h) override {
        check({x, y, w, h});
        RecordingSurface::fillOval(x, y, w, h);
    }
    void drawPicture(const Picture &p, double x, double y) override {
        check({x, y});
        RecordingSurface::drawPicture(p, x, y);
    }
    void drawShape(const VectorShape &s, double x, double y) override {
        check({x, y});
        if (!isFinite(s))
            ++nonFinite;
        RecordingSurface::drawShape(s, x, y);
    }

private:
    void check(std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v))
                ++nonFinite;
    }
};

} // namespace

class TestGTCharts : public QObject {
    Q_OBJECT

private slots:
    void segmentsAndLabels_data();
    void segmentsAndLabels();
    void columnLabelPosition_data();
    void columnLabelPosition();
    void pieSlicesAndLabels_data();
    void pieSlicesAndLabels();
    void colorTableCallOrder_data();
    void colorTableCallOrder();
    void randomColorsDifferWithinAndAcrossDraws_data();
    void randomColorsDifferWithinAndAcrossDraws();
    void rangesWidenBeforeDrawing_data();
    void rangesWidenBeforeDrawing();
    void emptyPlotBodyDrawsAndChangesNothing_data();
    void emptyPlotBodyDrawsAndChangesNothing();
    void unusualValuesGiveOnlyFiniteCoordinates_data();
    void unusualValuesGiveOnlyFiniteCoordinates();
    void oneUlpRangeSaturates();

private:
    ScopedRecordingPictures m_pictures;
};

// Ranges are set before the draw; `expected` lists the filled segments and the
// value labels in drawing order (each fill's outline is checked separately).
// The colour table gives segment 0 red, 1 green and 2 blue; labels are 9
// points: ascent 7, height 10.
void TestGTCharts::segmentsAndLabels_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QRectF>("ranges"); // x: X min, y: Y min, width and height: spans
    QTest::addColumn<QRect>("body");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QStringList>("expected");

    // X 0..3 over 120 px: 40 px a category; Y 0..50 over 100 px: 2 px a unit.
    QTest::newRow("stacked columns, several values a point")
        << 3 << "1:10,20 | 2:30 | 3:5,5,10" << QRectF(0, 0, 3, 50) << QRect(10, 20, 120, 100) << true
        << QStringList{"fillrect 10 100 40 20 #ff0000", "string 30 110 \"10.0\" #123456 System 9",
                       "fillrect 10 60 40 40 #00ff00",  "string 30 80 \"20.0\" #123456 System 9",
                       "fillrect 50 60 40 60 #ff0000",  "string 70 90 \"30.0\" #123456 System 9",
                       "fillrect 90 110 40 10 #ff0000", "string 110 117 \"5.0\" #123456 System 9",
                       "fillrect 90 100 40 10 #00ff00", "string 110 107 \"5.0\" #123456 System 9",
                       "fillrect 90 80 40 20 #0000ff",  "string 110 90 \"10.0\" #123456 System 9"};
    // Each segment is measured from the Y minimum 10, so the stack of 20 and 20
    // ends at 30 on the axis.
    QTest::newRow("stacked columns above a Y minimum")
        << 3 << "1:20,20" << QRectF(0, 10, 3, 50) << QRect(10, 20, 120, 100) << false
        << QStringList{"fillrect 10 100 40 20 #ff0000", "fillrect 10 80 40 20 #00ff00"};
    QTest::newRow("stacked columns, a negative segment hangs below its base")
        << 3 << "1:10,-5" << QRectF(0, 0, 3, 50) << QRect(10, 20, 120, 100) << false
        << QStringList{"fillrect 10 100 40 20 #ff0000", "fillrect 10 110 40 -10 #00ff00"};
    // The Y range 0..50 widens to 0..100 before drawing: 1 px a percent. The
    // third point's values add up to 0 and draw nothing.
    QTest::newRow("percent columns")
        << 4 << "1:1,3 | 2:2,2,1 | 3:2,-2" << QRectF(0, 0, 3, 50) << QRect(10, 20, 120, 100) << true
        << QStringList{"fillrect 10 95 40 25 #ff0000", "string 30 107 \"25.0\" #123456 System 9",
                       "fillrect 10 20 40 75 #00ff00", "string 30 57 \"75.0\" #123456 System 9",
                       "fillrect 50 80 40 40 #ff0000", "string 70 100 \"40.0\" #123456 System 9",
                       "fillrect 50 40 40 40 #00ff00", "string 70 60 \"40.0\" #123456 System 9",
                       "fillrect 50 20 40 20 #0000ff", "string 70 30 \"20.0\" #123456 System 9"};
    // Sub-columns 13 px wide fill the 40 px slot from its left; 1 px stays
    // empty. Clustered columns carry no labels.
    QTest::newRow("clustered columns")
        << 5 << "1:10,30,20 | 2:40" << QRectF(0, 0, 3, 50) << QRect(10, 20, 120, 100) << true
        << QStringList{"fillrect 10 100 13 20 #ff0000", "fillrect 23 60 13 60 #00ff00",
                       "fillrect 36 80 13 40 #0000ff", "fillrect 50 40 40 80 #ff0000"};

    // X 0..50 over 100 px: 2 px a unit; Y 0..3 over 120 px: 40 px a category,
    // category 1 at the bottom. Bars carry no labels.
    QTest::newRow("stacked bars") << 6 << "10,20:1 | 30:2 | 5,5,10:3" << QRectF(0, 0, 50, 3)
                                  << QRect(10, 20, 100, 120) << true
                                  << QStringList{
                                         "fillrect 10 100 20 40 #ff0000", "fillrect 30 100 40 40 #00ff00",
                                         "fillrect 10 60 60 40 #ff0000",  "fillrect 10 20 10 40 #ff0000",
                                         "fillrect 20 20 10 40 #00ff00",  "fillrect 30 20 20 40 #0000ff"};
    QTest::newRow("stacked bars, a negative segment steps left")
        << 6 << "20,-5:1" << QRectF(0, 0, 50, 3) << QRect(10, 20, 100, 120) << false
        << QStringList{"fillrect 10 100 40 40 #ff0000", "fillrect 50 100 -10 40 #00ff00"};
    // The X range 0..50 widens to 0..100: 1 px a percent.
    QTest::newRow("percent bars") << 7 << "1,3:1 | 2,2,1:2 | 2,-2:3" << QRectF(0, 0, 50, 3)
                                  << QRect(10, 20, 100, 120) << false
                                  << QStringList{
                                         "fillrect 10 100 25 40 #ff0000", "fillrect 35 100 75 40 #00ff00",
                                         "fillrect 10 60 40 40 #ff0000", "fillrect 50 60 40 40 #00ff00",
                                         "fillrect 90 60 20 40 #0000ff"};
    // Sub-bars fill the slot from its bottom upward.
    QTest::newRow("clustered bars") << 8 << "10,30,20:1 | 40:2" << QRectF(0, 0, 50, 2)
                                    << QRect(10, 20, 100, 120) << false
                                    << QStringList{
                                           "fillrect 10 120 20 20 #ff0000", "fillrect 10 100 60 20 #00ff00",
                                           "fillrect 10 80 40 20 #0000ff", "fillrect 10 20 80 60 #ff0000"};
    // A sub-height of 13.33 px: the tops advance by the exact height and only
    // each rectangle is truncated (126, 113, 100), not 127, 114, 101.
    QTest::newRow("clustered bars, fractional sub-height")
        << 8 << "10,30,20:1" << QRectF(0, 0, 50, 3) << QRect(10, 20, 100, 120) << false
        << QStringList{"fillrect 10 126 20 13 #ff0000", "fillrect 10 113 60 13 #00ff00",
                       "fillrect 10 100 40 13 #0000ff"};
}

void TestGTCharts::segmentsAndLabels() {
    QFETCH(int, type);
    QFETCH(QString, points);
    QFETCH(QRectF, ranges);
    QFETCH(QRect, body);
    QFETCH(bool, labels);
    QFETCH(QStringList, expected);

    GTSeries series(type);
    addPoints(series, points);
    series.SetXRange(ranges.left(), ranges.right());
    series.SetYRange(ranges.top(), ranges.bottom());
    series.PenColor(penColor);
    series.dataLabelsVisible = labels;
    series.colorTable(std::make_shared<TableColors>());
    RecordingSurface g(400, 300);
    drawChart(series, body, g);

    QStringList drawn;
    const std::vector<RecordedCall> &calls = g.calls();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == u"rect")
            continue;
        drawn << calls[i].toString();
        if (calls[i].op == u"fillrect") {
            // Every fill is outlined at once, in the pen colour.
            QVERIFY(i + 1 < calls.size());
            QCOMPARE(calls[i + 1].op, QStringLiteral("rect"));
            QCOMPARE(calls[i + 1].args, calls[i].args);
            QCOMPARE(calls[i + 1].color, penColor);
        }
    }
    QCOMPARE(drawn, expected);
}

// One stacked column of a single value over a 1 px a unit range; the column's
// centre line is at x 70. A segment exactly twice the text ascent (7) tall
// takes the label below its middle, so that the text's box ends on its lower
// edge; one pixel taller takes it in the middle.
void TestGTCharts::columnLabelPosition_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("expected");

    QTest::newRow("twice the ascent: box on the lower edge")
        << 3 << 14.0 << 72 << "string 70 117 \"14.0\" #000000 System 9";
    QTest::newRow("one pixel taller: middle") << 3 << 15.0 << 72 << "string 70 112 \"15.0\" #000000 System 9";
    QTest::newRow("tall segment: middle") << 3 << 60.0 << 72 << "string 70 90 \"60.0\" #000000 System 9";
    QTest::newRow("percent of a lone value") << 4 << 3.0 << 72 << "string 70 70 \"100.0\" #000000 System 9";
    // At 144 dpi the 9-point label is 18 pixels: ascent 15, height 21.
    QTest::newRow("144 dpi, 15 px: box on the lower edge")
        << 3 << 15.0 << 144 << "string 70 114 \"15.0\" #000000 System 18";
    QTest::newRow("144 dpi, 31 px: middle") << 3 << 31.0 << 144 << "string 70 104 \"31.0\" #000000 System 18";
}

void TestGTCharts::columnLabelPosition() {
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(int, resolution);
    QFETCH(QString, expected);

    GTSeries series(type);
    series.AddDataValue(1, value);
    series.SetXRange(0, 1);
    series.SetYRange(0, 100);
    series.Resolution(resolution);
    series.dataLabelsVisible = true;
    RecordingSurface g(400, 300);
    drawChart(series, QRect(10, 20, 120, 100), g);
    QCOMPARE(g.log(QStringLiteral("string")), QStringList{expected});
}

// Slices in list order with their start and sweep angles (clockwise from three
// o'clock) and their labels at three quarters of the radius.
void TestGTCharts::pieSlicesAndLabels_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<double>>("starts");
    QTest::addColumn<QList<double>>("sweeps");

    // A 300 x 200 body at (10, 20): centre (160, 120), diameter 200.
    QTest::newRow("two slices") << QList<double>{1, 3} << true
                                << QStringList{"shape 160 120 arc", "string 213 173 \"1.0\" #123456 System 9",
                                               "shape 160 120 arc", "string 106 66 \"3.0\" #123456 System 9"}
                                << QList<double>{0, pi / 2} << QList<double>{pi / 2, 3 * pi / 2};
    QTest::newRow("one slice, the whole circle")
        << QList<double>{5} << true
        << QStringList{"shape 160 120 arc", "string 85 120 \"5.0\" #123456 System 9"} << QList<double>{0}
        << QList<double>{2 * pi};
    QTest::newRow("labels off") << QList<double>{1, 3} << false
                                << QStringList{"shape 160 120 arc", "shape 160 120 arc"}
                                << QList<double>{0, pi / 2} << QList<double>{pi / 2, 3 * pi / 2};
    QTest::newRow("values adding up to zero draw no slices")
        << QList<double>{2, -2} << true << QStringList{} << QList<double>{} << QList<double>{};
    QTest::newRow("no points") << QList<double>{} << true << QStringList{} << QList<double>{}
                               << QList<double>{};
}

void TestGTCharts::pieSlicesAndLabels() {
    QFETCH(QList<double>, values);
    QFETCH(bool, labels);
    QFETCH(QStringList, expected);
    QFETCH(QList<double>, starts);
    QFETCH(QList<double>, sweeps);

    GTSeries series(9);
    for (double v : values)
        series.AddDataValue(v, 7);
    series.PenColor(penColor);
    series.dataLabelsVisible = labels;
    series.colorTable(std::make_shared<TableColors>());
    FiniteCheckingSurface g(400, 300);
    g.setTextFont(QStringLiteral("Times"));
    g.setTextSize(20);
    drawChart(series, QRect(10, 20, 300, 200), g);

    QCOMPARE(g.log(), expected);
    // A total of 0 hands the surface no endless sweep either.
    QCOMPARE(g.nonFinite, 0);
    TableColors colors;
    int slice = 0;
    for (const RecordedCall &c : g.calls()) {
        if (c.op != u"shape")
            continue;
        QCOMPARE(c.shape.kind, VectorShape::Kind::Arc);
        QCOMPARE(c.shape.width, 200.0);
        QCOMPARE(c.shape.height, 200.0);
        QCOMPARE(c.shape.startAngle, starts[slice]);
        QCOMPARE(c.shape.arcAngle, sweeps[slice]);
        const QColor tableColor = colors.getColor(slice);
        QCOMPARE(c.shape.fillColor, tableColor);
        QCOMPARE(c.shape.borderColor, tableColor);
        ++slice;
    }
    QCOMPARE(slice, int(starts.size()));
    if (!labels) {
        // Without labels the surface keeps its font and size.
        QCOMPARE(g.textFont(), QStringLiteral("Times"));
        QCOMPARE(g.textSize(), 20.0f);
    }
}

// Segments ask for their index within their point; a pie slice asks twice for
// its own index (fill, then border). A percent point whose values add up to 0
// asks nothing.
void TestGTCharts::colorTableCallOrder_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QList<int>>("asked");

    QTest::newRow("stacked columns") << 3 << "1:1,2 | 2:3 | 3:1,1,1" << QList<int>{0, 1, 0, 0, 1, 2};
    QTest::newRow("percent columns") << 4 << "1:1,2 | 2:2,-2 | 3:1,1,1" << QList<int>{0, 1, 0, 1, 2};
    QTest::newRow("clustered columns") << 5 << "1:1,2 | 2:3 | 3:1,1,1" << QList<int>{0, 1, 0, 0, 1, 2};
    QTest::newRow("stacked bars") << 6 << "1,2:1 | 3:2 | 1,1,1:3" << QList<int>{0, 1, 0, 0, 1, 2};
    QTest::newRow("percent bars") << 7 << "1,2:1 | 2,-2:2 | 1,1,1:3" << QList<int>{0, 1, 0, 1, 2};
    QTest::newRow("clustered bars") << 8 << "1,2:1 | 3:2 | 1,1,1:3" << QList<int>{0, 1, 0, 0, 1, 2};
    QTest::newRow("pie") << 9 << "1:0 | 2:0 | 3:0" << QList<int>{0, 0, 1, 1, 2, 2};
}

void TestGTCharts::colorTableCallOrder() {
    QFETCH(int, type);
    QFETCH(QString, points);
    QFETCH(QList<int>, asked);

    GTSeries series(type);
    addPoints(series, points);
    auto colors = std::make_shared<TableColors>();
    series.colorTable(colors);
    RecordingSurface g(400, 300);
    drawChart(series, QRect(10, 20, 120, 100), g);
    QCOMPARE(colors->asked, asked);
}

void TestGTCharts::randomColorsDifferWithinAndAcrossDraws_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("points");

    const QString eightY = QStringLiteral("1:1,2,3,4,5,6,7,8");
    const QString eightX = QStringLiteral("1,2,3,4,5,6,7,8:1");
    QTest::newRow("stacked columns") << 3 << eightY;
    QTest::newRow("percent columns") << 4 << eightY;
    QTest::newRow("clustered columns") << 5 << eightY;
    QTest::newRow("stacked bars") << 6 << eightX;
    QTest::newRow("percent bars") << 7 << eightX;
    QTest::newRow("clustered bars") << 8 << eightX;
    QTest::newRow("pie") << 9 << "1:0 | 2:0 | 3:0 | 4:0 | 5:0 | 6:0 | 7:0 | 8:0";
}

// Without a colour table every segment takes an opaque random colour; the
// segments of one draw differ, and a second draw gives new colours. The
// outline stays in the pen colour, and a slice's border matches its fill.
void TestGTCharts::randomColorsDifferWithinAndAcrossDraws() {
    QFETCH(int, type);
    QFETCH(QString, points);

    GTSeries series(type);
    addPoints(series, points);
    series.PenColor(penColor);
    auto fills = [&] {
        RecordingSurface g(400, 300);
        drawChart(series, QRect(10, 20, 120, 100), g);
        QList<QRgb> out;
        for (const RecordedCall &c : g.calls()) {
            if (c.op == u"fillrect") {
                out << c.color.rgba();
            } else if (c.op == u"rect") {
                if (c.color != penColor)
                    return QList<QRgb>{};
            } else if (c.op == u"shape") {
                if (c.shape.borderColor != c.shape.fillColor)
                    return QList<QRgb>{};
                out << c.shape.fillColor.rgba();
            }
        }
        return out;
    };
    const QList<QRgb> first = fills();
    const QList<QRgb> second = fills();
    QCOMPARE(first.size(), 8);
    QCOMPARE(second.size(), 8);
    for (QRgb c : first)
        QCOMPARE(qAlpha(c), 255);
    QVERIFY(std::set<QRgb>(first.begin(), first.end()).size() > 1);
    QVERIFY(first != second);
}

// The ranges stored before the draw, and those after it: a stored bound moves
// only when the data lies beyond it. The tick count of the category axis
// becomes the number of points plus one; the other axis' is left alone.
void TestGTCharts::rangesWidenBeforeDrawing_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QRectF>("before"); // x: X min, y: Y min, width and height: spans
    QTest::addColumn<QRectF>("after");
    QTest::addColumn<int>("xTicks");
    QTest::addColumn<int>("yTicks");

    QTest::newRow("stacked columns keep wider ranges")
        << 3 << "1:10,20 | 2:5" << QRectF(-5, -5, 15, 105) << QRectF(-5, -5, 15, 105) << 3 << 0;
    // Y widens to the point totals 5 and 30; X to the X totals 3 and 4, not the
    // first X values.
    QTest::newRow("stacked columns widen to totals")
        << 3 << "1,2:10,20 | 4:5" << QRectF(3.5, 10, 0, 10) << QRectF(3, 5, 1, 25) << 3 << 0;
    QTest::newRow("percent columns cover 0 to 100")
        << 4 << "1:10,20 | 2:5" << QRectF(1, 20, 1, 30) << QRectF(1, 0, 1, 100) << 3 << 0;
    QTest::newRow("percent columns keep a wider Y range")
        << 4 << "1:10" << QRectF(0, -10, 1, 160) << QRectF(0, -10, 1, 160) << 2 << 0;
    QTest::newRow("clustered columns cover every Y value")
        << 5 << "1:10,-3 | 2:7" << QRectF(1, 0, 1, 5) << QRectF(1, -3, 1, 13) << 3 << 0;
    QTest::newRow("columns without points include 0")
        << 3 << "" << QRectF(2, 2, 3, 3) << QRectF(0, 0, 5, 5) << 1 << 0;
    QTest::newRow("percent columns without points")
        << 4 << "" << QRectF(2, 2, 3, 3) << QRectF(0, 0, 5, 100) << 1 << 0;

    QTest::newRow("stacked bars widen to totals")
        << 6 << "10,20:1 | 5:1,2" << QRectF(0, 2, 0, 0) << QRectF(0, 1, 30, 2) << 0 << 3;
    QTest::newRow("percent bars cover 0 to 100")
        << 7 << "10,20:1 | 5:2" << QRectF(20, 1, 30, 1) << QRectF(0, 1, 100, 1) << 0 << 3;
    QTest::newRow("clustered bars cover every X value")
        << 8 << "10,-3:1 | 7:2" << QRectF(0, 1, 5, 1) << QRectF(-3, 1, 13, 1) << 0 << 3;
    QTest::newRow("bars without points include 0")
        << 6 << "" << QRectF(2, 2, 3, 3) << QRectF(0, 0, 5, 5) << 0 << 1;

    QTest::newRow("pie leaves its ranges")
        << 9 << "1:0 | 2:0" << QRectF(5, 5, 1, 1) << QRectF(5, 5, 1, 1) << 0 << 0;
}

void TestGTCharts::rangesWidenBeforeDrawing() {
    QFETCH(int, type);
    QFETCH(QString, points);
    QFETCH(QRectF, before);
    QFETCH(QRectF, after);
    QFETCH(int, xTicks);
    QFETCH(int, yTicks);

    GTSeries series(type);
    addPoints(series, points);
    series.SetXRange(before.left(), before.right());
    series.SetYRange(before.top(), before.bottom());
    RecordingSurface g(400, 300);
    drawChart(series, QRect(10, 20, 120, 100), g);

    QCOMPARE(series.XMin(), after.left());
    QCOMPARE(series.XMax(), after.right());
    QCOMPARE(series.YMin(), after.top());
    QCOMPARE(series.YMax(), after.bottom());
    // The axes drawn after the chart receive the widened ranges.
    QCOMPARE(series.XAxis()->minimum(), after.left());
    QCOMPARE(series.XAxis()->maximum(), after.right());
    QCOMPARE(series.YAxis()->minimum(), after.top());
    QCOMPARE(series.YAxis()->maximum(), after.bottom());
    QCOMPARE(series.XAxis()->tickCount(), xTicks);
    QCOMPARE(series.YAxis()->tickCount(), yTicks);
}

void TestGTCharts::emptyPlotBodyDrawsAndChangesNothing_data() {
    QTest::addColumn<int>("type");
    for (int type = 3; type <= 9; ++type)
        QTest::newRow(qPrintable(QStringLiteral("type ") + QString::number(type))) << type;
}

// A plot body of width or height 0 draws nothing, widens no range and sets no
// tick count.
void TestGTCharts::emptyPlotBodyDrawsAndChangesNothing() {
    QFETCH(int, type);
    for (const QRect &body : {QRect(10, 20, 0, 100), QRect(10, 20, 120, 0)}) {
        GTSeries series(type);
        addPoints(series, QStringLiteral("1,2:10,20 | 3:4"));
        series.SetXRange(5, 6);
        series.SetYRange(7, 8);
        series.dataLabelsVisible = true;
        RecordingSurface g(400, 300);
        drawChart(series, body, g);
        QCOMPARE(g.log(), QStringList{});
        QCOMPARE(series.XMin(), 5.0);
        QCOMPARE(series.XMax(), 6.0);
        QCOMPARE(series.YMin(), 7.0);
        QCOMPARE(series.YMax(), 8.0);
        QCOMPARE(series.XAxis()->tickCount(), 0);
        QCOMPARE(series.YAxis()->tickCount(), 0);
    }
}

// Every chart type, twice in a row (the second draw works from the ranges the
// first widened), with labels on and random colours: nothing fails and every
// coordinate, size and angle handed to the surface is finite. The Qt surface
// takes the same draws: segments that saturate at the coordinate limits must
// not overflow in it.
void TestGTCharts::unusualValuesGiveOnlyFiniteCoordinates_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("other");
    QTest::addColumn<QRectF>("ranges");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double denormal = std::numeric_limits<double>::denorm_min();
    QTest::newRow("not a number") << nan << 1.0 << QRectF(0, 0, 10, 10);
    QTest::newRow("infinite") << inf << 1.0 << QRectF(0, 0, 10, 10);
    QTest::newRow("minus infinite") << -inf << 1.0 << QRectF(0, 0, 10, 10);
    QTest::newRow("huge") << 1e308 << 1e308 << QRectF(0, 0, 10, 10);
    QTest::newRow("huge of both signs") << 1e308 << -1e308 << QRectF(0, 0, 10, 10);
    QTest::newRow("tiny range") << denormal << 0.0 << QRectF(0, 0, denormal, denormal);
    QTest::newRow("tiny values in a tiny range")
        << 1e-300 << 2e-300 << QRectF(1e-300, 1e-300, 1e-300, 1e-300);
}

void TestGTCharts::unusualValuesGiveOnlyFiniteCoordinates() {
    QFETCH(double, value);
    QFETCH(double, other);
    QFETCH(QRectF, ranges);

    for (int type = 3; type <= 9; ++type) {
        GTSeries series(type);
        // The unusual value as a first value, an extra value and a lone value.
        auto a = std::make_shared<GTDataPoint>(1, value);
        a->extraYValue(other);
        a->extraXValue(other);
        auto b = std::make_shared<GTDataPoint>(value, 3);
        b->extraXValue(2);
        b->extraYValue(value);
        auto c = std::make_shared<GTDataPoint>(other, other);
        c->extraXValue(value);
        c->extraYValue(1);
        for (const auto &p : {a, b, c})
            series.AddDataPoint(p);
        series.SetXRange(ranges.left(), ranges.right());
        series.SetYRange(ranges.top(), ranges.bottom());
        series.dataLabelsVisible = true;
        series.Resolution(144);

        FiniteCheckingSurface g(400, 300);
        drawChart(series, QRect(10, 20, 120, 100), g);
        drawChart(series, QRect(10, 20, 120, 100), g);
        QVERIFY2(g.nonFinite == 0, qPrintable(QStringLiteral("type ") + QString::number(type)));
        QtPicture picture(400, 300, 32);
        drawChart(series, QRect(10, 20, 120, 100), *picture.surface());
        drawChart(series, QRect(10, 20, 120, 100), *picture.surface());
    }
}

// Clustered bars over a Y range one ulp wide: the scale is so large that the
// category's slot starts 2^30 pixels below the body and each sub-bar is 2^30
// pixels high. The Qt surface, which draws them, must not overflow on their
// far edges.
void TestGTCharts::oneUlpRangeSaturates() {
    GTSeries series(8);
    addPoints(series, QStringLiteral("1,1:1"));
    series.colorTable(std::make_shared<TableColors>());
    series.SetXRange(0, 2);
    series.SetYRange(1, std::nextafter(1.0, 2.0));
    RecordingSurface g(400, 300);
    drawChart(series, QRect(10, 20, 120, 100), g);
    QCOMPARE(g.log().filter(QStringLiteral("fillrect")),
             QStringList(
                 {"fillrect 10 1073741824 60 1073741824 #ff0000", "fillrect 10 128 60 1073741824 #00ff00"}));

    QtPicture picture(400, 300, 32);
    drawChart(series, QRect(10, 20, 120, 100), *picture.surface());
    QCOMPARE(picture.image().pixelColor(40, 200), QColor(0, 255, 0));
    QCOMPARE(picture.image().pixelColor(40, 100), QColor(0, 0, 0, 0));
}

QTEST_MAIN(TestGTCharts)
#include "test_gt_charts.moc"
