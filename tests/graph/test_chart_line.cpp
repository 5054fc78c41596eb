// The chart line's runs: which lines a pixel column keeps, where the line
// breaks, what the reduction takes from Qt's line drawing, and, drawn through
// the Qt surface, the very pixels of drawing every segment on its own, for
// fixed and random series.
#include "draw/qt_drawing.h"
#include "graph/chart_line.h"
#include "tests/support/image_diff.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

const double notANumber = std::nan("");
const QColor plotBlue(0, 0, 255); // the pen of both flight plots, 1 px wide

using Runs = QList<QList<QPoint>>;

Runs runsOf(const Picture &p) {
    Runs out;
    for (const LineRun &r : p.lineRuns)
        out.append(QList<QPoint>(r.points.begin(), r.points.end()));
    return out;
}

// Each segment between two finite points drawn on its own with QPainter at
// the pixels the surface gives the points when the picture is placed at
// (ox, oy), clipped to the picture.
QImage everySegment(const std::vector<QPointF> &points, QSize size, int ox, int oy, const QColor &color,
                    double width) {
    QImage img(size.width() + 2 * ox, size.height() + 2 * oy, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setClipRect(QRect(QPoint(ox, oy), size));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const auto finite = [](const QPointF &q) { return std::isfinite(q.x()) && std::isfinite(q.y()); };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF &a = points[i - 1], &b = points[i];
        if (finite(a) && finite(b))
            p.drawLine(QPoint(toPixel(ox + a.x()), toPixel(oy + a.y())),
                       QPoint(toPixel(ox + b.x()), toPixel(oy + b.y())));
    }
    return img;
}

// The builder's runs drawn through the surface.
QImage throughSurface(const std::vector<QPointF> &points, QSize size, int ox, int oy, const QColor &color,
                      double width, bool reduce, std::size_t *kept = nullptr) {
    QtPicture vector(size.width(), size.height(), 0);
    ChartLineBuilder line(vector, color, width, reduce, ox, oy);
    for (const QPointF &q : points)
        line.add(q.x(), q.y());
    line.finish();
    if (kept) {
        *kept = 0;
        for (const LineRun &r : vector.lineRuns)
            *kept += r.points.size();
    }
    QImage img(size.width() + 2 * ox, size.height() + 2 * oy, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QtSurface surface(&img);
    surface.drawPicture(vector, ox, oy);
    surface.endPainting();
    return img;
}

// A random series of a kind, in picture coordinates of a w x h picture.
std::vector<QPointF> randomSeries(const QString &kind, int n, int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> step(0, 2.5);
    std::vector<QPointF> out;
    out.reserve(std::size_t(n));
    // Most kinds run from a little left of the picture to a little right of
    // it, so that columns hold many points when n is large.
    double y = h / 2.0;
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? double(i) / (n - 1) : 0.5;
        double x = -3.5 + t * (w + 7);
        if (kind == u"random walk") {
            y += step(rng);
        } else if (kind == u"spikes") {
            y = h / 2.0 + step(rng);
            if (unit(rng) < 0.01)
                y = unit(rng) < 0.5 ? -1e7 * unit(rng) : h + 1e7 * unit(rng);
        } else if (kind == u"gaps") {
            y += step(rng);
            if (unit(rng) < 0.02)
                (unit(rng) < 0.5 ? x : y) = unit(rng) < 0.8 ? notANumber : INFINITY;
        } else if (kind == u"flat runs") {
            if (unit(rng) < 0.05)
                y = std::floor(unit(rng) * h) + (unit(rng) < 0.5 ? 0.5 : 0);
        } else if (kind == u"reversed") {
            x = w + 3.5 - t * (w + 7);
            y += step(rng);
        } else if (kind == u"back and forth") {
            x = unit(rng) * (w + 4) - 2;
            y = unit(rng) * (h + 4) - 2;
        }
        out.emplace_back(x, y);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Runs)

class TestChartLine : public QObject {
    Q_OBJECT
private slots:
    void keptPoints_data();
    void keptPoints();
    void linesTheReductionRestsOn();
    void reductionOnlyWherePixelsStay_data();
    void reductionOnlyWherePixelsStay();
    void fixedSeriesDrawEverySegmentsPixels_data();
    void fixedSeriesDrawEverySegmentsPixels();
    void randomSeriesDrawEverySegmentsPixels_data();
    void randomSeriesDrawEverySegmentsPixels();
};

void TestChartLine::keptPoints_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<int>("origin");
    QTest::addColumn<Runs>("runs");
    // Each run lists the ends of its lines, two points a line.
    QTest::newRow("columns apart: every segment")
        << QList<QPointF>{{0, 5}, {1.5, 7.9}, {2, 3}} << true << 0 << Runs{{{0, 5}, {1, 7}, {1, 7}, {2, 3}}};
    QTest::newRow("a column: one line from its lowest to its highest pixel")
        << QList<QPointF>{{1, 5}, {3, 5}, {3.5, 9}, {3.2, 1}, {3.9, 4}, {3.1, 6}, {4, 0}} << true << 0
        << Runs{{{1, 5}, {3, 5}, {3, 1}, {3, 9}, {3, 6}, {4, 0}}};
    QTest::newRow("neighbouring columns: no segment between them")
        << QList<QPointF>{{0, 5}, {0.5, 6}, {1, 6}, {1.5, 5}, {2, 9}} << true << 0
        << Runs{{{0, 5}, {0, 6}, {1, 5}, {1, 6}, {1, 5}, {2, 9}}};
    QTest::newRow("neighbouring single pixels: each drawn alone")
        << QList<QPointF>{{0, 5}, {1, 6}, {2, 6}, {3, 5}} << true << 0
        << Runs{{{0, 5}, {0, 5}, {1, 6}, {1, 6}, {2, 6}, {2, 6}, {3, 5}, {3, 5}}};
    QTest::newRow("one pixel repeated: a zero-length line")
        << QList<QPointF>{{2, 4}, {2.5, 4.5}, {2.9, 4}} << true << 0 << Runs{{{2, 4}, {2, 4}}};
    QTest::newRow("reversed X") << QList<QPointF>{{5, 1}, {4, 2}, {4, 3}, {4, 1}, {3, 0}} << true << 0
                                << Runs{{{5, 1}, {5, 1}, {4, 1}, {4, 3}, {3, 0}, {3, 0}}};
    QTest::newRow("a column left and entered again: two stretches")
        << QList<QPointF>{{1, 1}, {1, 2}, {1, 3}, {2, 0}, {1, 5}, {1, 4}, {1, 6}} << true << 0
        << Runs{{{1, 1}, {1, 3}, {1, 3}, {2, 0}, {2, 0}, {1, 5}, {1, 4}, {1, 6}}};
    QTest::newRow("not-finite points break the line; a lone point draws nothing")
        << QList<QPointF>{{0, 0}, {1, 1},        {notANumber, 2}, {3, 3},
                          {4, 4}, {5, INFINITY}, {6, 6},          {7, notANumber}}
        << true << 0 << Runs{{{0, 0}, {0, 0}, {1, 1}, {1, 1}, {3, 3}, {3, 3}, {4, 4}, {4, 4}}};
    QTest::newRow("reduction off: every segment")
        << QList<QPointF>{{2, 5}, {2, 1}, {2, 4}, {2, 9}, {notANumber, 0}, {3, 3}, {3, 3}} << false << 0
        << Runs{{{2, 5}, {2, 1}, {2, 1}, {2, 4}, {2, 4}, {2, 9}, {3, 3}, {3, 3}}};
    // Placed at 10, -0.5 lands on pixel 9 (column -1) and 0.5 on 10; placed
    // at 0 both truncate to 0.
    QTest::newRow("columns of the placed picture, origin 10")
        << QList<QPointF>{{-0.5, 2}, {0.5, 3}} << true << 10 << Runs{{{-1, 2}, {-1, 2}, {0, 3}, {0, 3}}};
    QTest::newRow("columns of the placed picture, origin 0")
        << QList<QPointF>{{-0.5, 2}, {0.5, 3}} << true << 0 << Runs{{{0, 2}, {0, 3}}};
    QTest::newRow("far points saturate")
        << QList<QPointF>{{0, 0}, {1e300, -1e300}} << true << 0 << Runs{{{0, 0}, {1 << 30, -(1 << 30)}}};
    // Seen from an origin at -2^30, a point the surface puts at +2^30 is 2^31
    // away, beyond int: it is kept at the int limit, in a column of its own.
    constexpr int intLimit = std::numeric_limits<int>::max();
    QTest::newRow("beyond int from the origin, reduced")
        << QList<QPointF>{{0, 0}, {1e300, 5}, {1e300, -1e300}} << true << -(1 << 30)
        << Runs{{{0, 0}, {intLimit, 5}, {intLimit, 0}, {intLimit, 5}}};
    QTest::newRow("beyond int from the origin, reduction off")
        << QList<QPointF>{{0, 0}, {1e300, 5}, {1e300, -1e300}} << false << -(1 << 30)
        << Runs{{{0, 0}, {intLimit, 5}, {intLimit, 5}, {intLimit, 0}}};
}

void TestChartLine::keptPoints() {
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, reduce);
    QFETCH(int, origin);
    QFETCH(Runs, runs);
    QtPicture picture(100, 100, 0);
    ChartLineBuilder line(picture, plotBlue, 1, reduce, origin, origin);
    for (const QPointF &p : points)
        line.add(p.x(), p.y());
    line.finish();
    QCOMPARE(runsOf(picture), runs);
}

// What the reduction takes from Qt's drawing of a 1 px opaque line: one from
// a pixel to a neighbour (or to itself) covers just those pixels, one within a
// column covers the pixels between its ends, and any line covers both ends;
// checked at every offset, in the middle of a picture and on its edges.
void TestChartLine::linesTheReductionRestsOn() {
    const QSize size(12, 12);
    const auto drawn = [&](QPoint a, QPoint b) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QtPicture picture(size.width(), size.height(), 0);
        picture.lineRuns.push_back(LineRun{{a, b}, plotBlue, 1, 0});
        QtSurface surface(&img);
        surface.drawPicture(picture, 0, 0);
        surface.endPainting();
        QList<QPoint> ink;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (img.pixel(x, y) != 0)
                    ink << QPoint(x, y);
        return ink;
    };
    const auto inside = [&](QPoint p) { return QRect(QPoint(0, 0), size).contains(p); };
    for (const QPoint a : {QPoint(5, 5), QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11)}) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint b = a + QPoint(dx, dy);
                QList<QPoint> expected;
                for (const QPoint p : {a, b})
                    if (inside(p) && !expected.contains(p))
                        expected << p;
                std::sort(expected.begin(), expected.end(), [](QPoint p, QPoint q) {
                    return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
                });
                QCOMPARE(drawn(a, b), expected);
            }
        for (int length = -13; length <= 13; ++length) {
            QList<QPoint> column;
            for (int y = std::min(a.y(), a.y() + length); y <= std::max(a.y(), a.y() + length); ++y)
                if (inside(QPoint(a.x(), y)))
                    column << QPoint(a.x(), y);
            QCOMPARE(drawn(a, a + QPoint(0, length)), column);
        }
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coordinate(-30, 41);
    for (int i = 0; i < 2000; ++i) {
        const QPoint a(coordinate(rng), coordinate(rng)), b(coordinate(rng), coordinate(rng));
        const QList<QPoint> ink = drawn(a, b);
        for (const QPoint p : {a, b})
            QVERIFY(!inside(p) || ink.contains(p));
    }
}

void TestChartLine::reductionOnlyWherePixelsStay_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("the plots' pen") << plotBlue << 1.0 << true;
    QTest::newRow("another opaque colour") << QColor(0, 0, 0) << 1.0 << true;
    QTest::newRow("thinner than a pixel") << QColor(0, 0, 0) << 0.5 << false;
    QTest::newRow("2 px wide") << plotBlue << 2.0 << false;
    QTest::newRow("1.5 px wide") << plotBlue << 1.5 << false;
    QTest::newRow("see-through") << QColor(0, 0, 255, 254) << 1.0 << false;
    QTest::newRow("no width") << plotBlue << 0.0 << false;
}

void TestChartLine::reductionOnlyWherePixelsStay() {
    QFETCH(QColor, color);
    QFETCH(double, width);
    QFETCH(bool, reduced);
    QCOMPARE(columnReductionKeepsPixels(color, width), reduced);
}

// Series chosen to hit the rasterizer's cases: steep and shallow segments in
// both directions, vertical and horizontal ones, 45 degrees, repeated points,
// columns at the picture's edges and beyond.
void TestChartLine::fixedSeriesDrawEverySegmentsPixels_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("zigzag in one column")
        << QList<QPointF>{{0, 10}, {5, 3}, {5.2, 18}, {5.4, 1}, {5.9, 12}, {5.5, 12}, {11, 11}};
    QTest::newRow("45 degrees into and out of a column")
        << QList<QPointF>{{0, 0}, {6, 6}, {6, 2}, {6, 9}, {6, 6}, {12, 12}, {12, 0}, {0, 12}};
    QTest::newRow("shallow segments through repeated points")
        << QList<QPointF>{{-4, 3}, {7, 4}, {7, 4}, {7, 4}, {18, 5}, {18, 2}, {18, 5}, {19, 5}};
    QTest::newRow("columns at and beyond the edges") << QList<QPointF>{
        {-1, 5}, {-1, 15}, {-1, -3}, {0, 7}, {0, 2}, {0, 9}, {19, 1}, {19, 18}, {20, 4}, {20, 30}};
    QTest::newRow("a lone point and a gap")
        << QList<QPointF>{{3, 3}, {notANumber, 1}, {8, 8}, {8, 2}, {8, 9}, {9, 9}};
}

void TestChartLine::fixedSeriesDrawEverySegmentsPixels() {
    QFETCH(QList<QPointF>, points);
    const std::vector<QPointF> series(points.begin(), points.end());
    for (const int origin : {0, 3}) {
        const QImage full = everySegment(series, QSize(20, 20), origin, origin, plotBlue, 1);
        const QImage reduced = throughSurface(series, QSize(20, 20), origin, origin, plotBlue, 1, true);
        QVERIFY2(reduced == full, qPrintable(firstDifference(reduced, full)));
    }
}

void TestChartLine::randomSeriesDrawEverySegmentsPixels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("width");
    const QStringList kinds{"random walk", "spikes", "gaps", "flat runs", "reversed", "back and forth"};
    const QList<QSize> sizes{{1014, 422}, {200, 120}, {7, 5}, {1, 1}};
    const QList<int> counts{1, 2, 3, 10, 1000, 20000};
    // The plots' pen, another opaque one, and pens drawn point by point.
    struct Pen {
        const char *name;
        QColor color;
        double width;
    };
    const Pen pens[] = {{"blue 1 px", plotBlue, 1},
                        {"black 1 px", QColor(0, 0, 0), 1},
                        {"blue 1 px", plotBlue, 1},
                        {"black 0.5 px", QColor(0, 0, 0), 0.5},
                        {"see-through 1 px", QColor(0, 0, 255, 128), 1},
                        {"red 2 px", QColor(255, 0, 0), 2}};
    int row = 0;
    for (const QString &kind : kinds)
        for (const QSize &size : sizes)
            for (int count : counts) {
                const Pen &pen = pens[row++ % std::size(pens)];
                QTest::addRow("%s, %d points, %dx%d, %s", qPrintable(kind), count, size.width(),
                              size.height(), pen.name)
                    << kind << count << size << pen.color << pen.width;
            }
    QTest::newRow("random walk, 1000000 points, 1014x422")
        << QStringLiteral("random walk") << 1000000 << QSize(1014, 422) << plotBlue << 1.0;
    QTest::newRow("spikes, 200000 points, 200x120")
        << QStringLiteral("spikes") << 200000 << QSize(200, 120) << plotBlue << 1.0;
}

void TestChartLine::randomSeriesDrawEverySegmentsPixels() {
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(QColor, color);
    QFETCH(double, width);
    const std::vector<QPointF> series =
        randomSeries(kind, count, size.width(), size.height(), unsigned(qHash(QTest::currentDataTag())));
    for (const int origin : {0, 5}) {
        std::size_t kept = 0;
        const QImage full = everySegment(series, size, origin, origin, color, width);
        const bool reduce = columnReductionKeepsPixels(color, width);
        const QImage drawn = throughSurface(series, size, origin, origin, color, width, reduce, &kept);
        QVERIFY2(drawn == full, qPrintable(firstDifference(drawn, full)));
        // A series running across the picture keeps at most two lines a
        // column (and the columns beyond its edges).
        if (reduce && kind != u"back and forth" && kind != u"gaps" && count > 4 * (size.width() + 10))
            QVERIFY2(kept <= std::size_t(4 * (size.width() + 10)), qPrintable(QString::number(kept)));
    }
}

QTEST_MAIN(TestChartLine)
#include "test_chart_line.moc"
