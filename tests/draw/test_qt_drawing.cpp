// The Qt surface, checked by the colours of a few pixels (never font pixels):
// lines, rectangles, ovals, a turned text shape, an arc, opacity, and pictures.
// The surface's shortcuts (lines of a picture sharing one pen, small ovals
// stamped from a cached image, alone or in batches) are compared pixel for pixel with plain
// QPainter drawing.
#include "draw/painter_state.h"
#include "draw/qt_drawing.h"
#include "tests/support/image_diff.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor clear(0, 0, 0, 0);

QColor at(const QImage &img, int x, int y) {
    return img.pixelColor(x, y);
}

// The bounding box of the pixels that are not fully transparent.
QRect inkBox(const QImage &img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A line shape from (x1, y1) to (x2, y2).
VectorShape lineShape(double x1, double y1, double x2, double y2, const QColor &color, double width,
                      double opacity = 100) {
    VectorShape s;
    s.kind = VectorShape::Kind::Line;
    s.x = x1;
    s.y = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.borderColor = color;
    s.borderWidth = width;
    s.borderOpacity = opacity;
    return s;
}

// A centred shape of another kind, with a border and a fill.
VectorShape boxShape(VectorShape::Kind kind, double x, double y, double size, const QColor &color) {
    VectorShape s;
    s.kind = kind;
    s.x = x;
    s.y = y;
    s.width = size;
    s.height = size;
    s.borderColor = color;
    s.fillColor = color.lighter();
    s.borderWidth = 2;
    s.fillOpacity = 60;
    s.text = QStringLiteral("Ag");
    s.textSize = 10;
    return s;
}

// An image of the given size: transparent, with its right half filled with a
// partially transparent colour so that blending shows.
QImage background(int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(QRect(width / 2, 0, width - width / 2, height), QColor(20, 180, 90, 140));
    return img;
}

// Each shape drawn on its own, as drawShape() draws it: lines with a plain
// QPainter pen (square caps, no antialiasing) between the truncated end
// points, other kinds through the one-shape path.
void paintReference(QPainter &p, const std::vector<VectorShape> &shapes, int dx, int dy) {
    for (const VectorShape &s : shapes) {
        if (!isFinite(s))
            continue;
        p.save();
        if (s.kind == VectorShape::Kind::Line) {
            QColor c = s.borderColor;
            c.setAlphaF(static_cast<float>(c.alphaF() * std::clamp(s.borderOpacity, 0.0, 100.0) / 100.0));
            if (s.borderWidth > 0 && c.alpha() > 0) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QPen(c, s.borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                const double x = dx + s.x, y = dy + s.y;
                p.drawLine(QPoint(toPixel(x), toPixel(y)),
                           QPoint(toPixel(x + (s.x2 - s.x)), toPixel(y + (s.y2 - s.y))));
            }
        } else {
            QtSurface::paintShape(p, s, dx + s.x, dy + s.y);
        }
        p.restore();
    }
}

// Draws blue lines of the surface's pen width on one of the ways lines
// reach the surface: "drawLine" (a call a line), "drawLines..." (one call),
// "picture line runs" or "picture line shapes" (a vector picture of the
// given size placed at `corner`, holding the lines as a line run or as
// line shapes).
void drawLinesBy(QtSurface &surface, const QString &path, const std::vector<QLine> &lines, QSize picture,
                 QPoint corner) {
    surface.setForeColor(blue);
    if (path == u"drawLine") {
        for (const QLine &l : lines)
            surface.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
    } else if (path.startsWith(u"drawLines")) {
        surface.drawLines(lines);
    } else {
        QtPicture vector(picture.width(), picture.height(), 0);
        if (path == u"picture line runs") {
            LineRun run{{}, blue, 1, 0};
            for (const QLine &l : lines)
                run.points.insert(run.points.end(), {l.p1(), l.p2()});
            vector.lineRuns.push_back(std::move(run));
        } else {
            for (const QLine &l : lines)
                vector.shapes.push_back(lineShape(l.x1(), l.y1(), l.x2(), l.y2(), blue, 1));
        }
        surface.drawPicture(vector, corner.x(), corner.y());
    }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<VectorShape>)

class TestQtDrawing : public QObject {
    Q_OBJECT

private slots:
    void newPictureIsTransparent();
    void lineIncludesBothEnds();
    void zeroPenDrawsNothing();
    void rectOutlineAndFill();
    void filledOval();
    void rectanglesNearTheCoordinateLimits_data();
    void rectanglesNearTheCoordinateLimits();
    void rotatedTextShape_data();
    void rotatedTextShape();
    void arcShape();
    void shapeOpacity();
    void vectorPictureDrawsShapesClipped();
    void rasterPictureDrawnAtCorner();
    void textMetricsFollowSize();
    void nonFiniteCallsDrawNothing();
    void pictureLinesMatchPainter_data();
    void pictureLinesMatchPainter();
    void ovalsMatchPainter_data();
    void ovalsMatchPainter();
    void lineRunsAndSurfaceLinesMatchPainter_data();
    void lineRunsAndSurfaceLinesMatchPainter();
    void shortLinesMatchPainter_data();
    void shortLinesMatchPainter();
    void rowAndColumnLinesMatchPainter_data();
    void rowAndColumnLinesMatchPainter();
    void keptTextLayoutsMatchDrawText_data();
    void keptTextLayoutsMatchDrawText();
    void linesAtTheCoordinateLimits_data();
    void linesAtTheCoordinateLimits();
    void plainPixelGridOnlyWhenPlain_data();
    void plainPixelGridOnlyWhenPlain();
    void shortcutsFollowPainterAtPixelRatio2_data();
    void shortcutsFollowPainterAtPixelRatio2();
    void waitingDotsGoBeneathLaterCalls_data();
    void waitingDotsGoBeneathLaterCalls();
    void changedApplicationFontChangesText_data();
    void changedApplicationFontChangesText();
};

void TestQtDrawing::newPictureIsTransparent() {
    QtPicture pic(20, 10, 32);
    QCOMPARE(pic.image().format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(pic.image().size(), QSize(20, 10));
    QCOMPARE(inkBox(pic.image()), QRect());
    QCOMPARE(pic.surface()->width(), 20);

    QtPicture vector(20, 10, 0);
    QVERIFY(!vector.surface());
    QVERIFY(vector.image().isNull());
    QCOMPARE(vector.toImage().size(), QSize(20, 10));
}

void TestQtDrawing::lineIncludesBothEnds() {
    QtPicture pic(20, 20, 32);
    Surface *g = pic.surface();
    g->setForeColor(red);
    g->drawLine(2.9, 5, 15, 5.7);
    const QImage &img = pic.image();
    QCOMPARE(at(img, 2, 5), red);
    QCOMPARE(at(img, 15, 5), red);
    QCOMPARE(at(img, 1, 5), clear);
    QCOMPARE(at(img, 16, 5), clear);
    QCOMPARE(at(img, 8, 6), clear);
    QCOMPARE(inkBox(img), QRect(2, 5, 14, 1));
}

void TestQtDrawing::zeroPenDrawsNothing() {
    QtPicture pic(20, 20, 32);
    Surface *g = pic.surface();
    g->setPenWidth(0);
    g->drawLine(0, 0, 19, 19);
    g->drawRect(2, 2, 10, 10);
    g->setPenWidth(1);
    g->setPenHeight(0);
    g->drawLine(0, 0, 19, 19);
    QCOMPARE(inkBox(pic.image()), QRect());
}

void TestQtDrawing::rectOutlineAndFill() {
    QtPicture pic(30, 30, 32);
    Surface *g = pic.surface();
    g->setForeColor(blue);
    g->drawRect(2, 3, 10, 8);
    const QImage &img = pic.image();
    QCOMPARE(inkBox(img), QRect(2, 3, 10, 8));
    QCOMPARE(at(img, 2, 3), blue);
    QCOMPARE(at(img, 11, 10), blue);
    QCOMPARE(at(img, 6, 6), clear);

    g->setForeColor(red);
    g->fillRect(15, 15, 4.9, 3);
    QCOMPARE(at(img, 15, 15), red);
    QCOMPARE(at(img, 18, 17), red);
    QCOMPARE(at(img, 19, 17), clear);
    QCOMPARE(at(img, 18, 18), clear);
}

void TestQtDrawing::filledOval() {
    QtPicture pic(40, 40, 32);
    Surface *g = pic.surface();
    g->setForeColor(blue);
    g->fillOval(10, 10, 20, 20);
    const QImage &img = pic.image();
    QCOMPARE(at(img, 20, 20), blue);
    QCOMPARE(at(img, 12, 20), blue);
    QCOMPARE(at(img, 10, 10), clear); // the corner of the bounding box
    QCOMPARE(at(img, 29, 29), clear);
    QCOMPARE(at(img, 5, 20), clear);
    QVERIFY(QRect(10, 10, 20, 20).contains(inkBox(img)));
}

// Rectangles and ovals whose coordinates and sizes saturate at 2^30: their
// far edges lie beyond the range of int, which must not overflow; what lies
// on the picture is drawn, the rest is not.
void TestQtDrawing::rectanglesNearTheCoordinateLimits_data() {
    QTest::addColumn<QString>("call"); // fill, outline, oval
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QPoint>("clearPoint"); // a pixel left clear, or (-1, -1)

    const double big = 1e12; // saturates to 2^30
    QTest::newRow("fill right of the picture, far edge past 2^31")
        << "fill" << QRectF(1e9, 0, 1.2e9, 10) << QRect() << QPoint(-1, -1);
    QTest::newRow("fill from 2^30 of size 2^30")
        << "fill" << QRectF(big, big, big, big) << QRect() << QPoint(-1, -1);
    QTest::newRow("fill from 5 of size 2^30")
        << "fill" << QRectF(5, 6, big, big) << QRect(5, 6, 15, 14) << QPoint(4, 6);
    QTest::newRow("fill across the picture from far left")
        << "fill" << QRectF(-1e9, -1e9, 1.5e9, 1.5e9) << QRect(0, 0, 20, 20) << QPoint(-1, -1);
    QTest::newRow("fill ending before the picture")
        << "fill" << QRectF(-big, 0, big, 10) << QRect() << QPoint(-1, -1);
    QTest::newRow("outline right of the picture, far edge past 2^31")
        << "outline" << QRectF(1e9, 1e9, big, big) << QRect() << QPoint(-1, -1);
    QTest::newRow("outline from 2 of size 2^30: its top and left sides")
        << "outline" << QRectF(2, 3, big, big) << QRect(2, 3, 18, 17) << QPoint(10, 10);
    QTest::newRow("outline around the picture")
        << "outline" << QRectF(-1e9, -1e9, big, big) << QRect() << QPoint(-1, -1);
    QTest::newRow("oval right of the picture, far edge past 2^31")
        << "oval" << QRectF(1e9, 0, big, 10) << QRect() << QPoint(-1, -1);
    QTest::newRow("oval below the picture, far edge past 2^31")
        << "oval" << QRectF(0, 1e9, 10, big) << QRect() << QPoint(-1, -1);
}

void TestQtDrawing::rectanglesNearTheCoordinateLimits() {
    QFETCH(QString, call);
    QFETCH(QRectF, rect);
    QFETCH(QRect, ink);
    QFETCH(QPoint, clearPoint);

    QtPicture pic(20, 20, 32);
    Surface *g = pic.surface();
    g->setForeColor(red);
    g->setPenWidth(2);
    g->setPenHeight(2);
    if (call == u"fill")
        g->fillRect(rect.x(), rect.y(), rect.width(), rect.height());
    else if (call == u"outline")
        g->drawRect(rect.x(), rect.y(), rect.width(), rect.height());
    else
        g->fillOval(rect.x(), rect.y(), rect.width(), rect.height());
    const QImage &img = pic.image();
    QCOMPARE(inkBox(img), ink);
    if (!ink.isEmpty())
        QCOMPARE(at(img, ink.x(), ink.y()), red);
    if (clearPoint != QPoint(-1, -1))
        QCOMPARE(at(img, clearPoint.x(), clearPoint.y()), clear);
}

void TestQtDrawing::rotatedTextShape_data() {
    QTest::addColumn<double>("rotation");
    QTest::newRow("reads downward") << std::numbers::pi / 2;
    QTest::newRow("reads upward") << -std::numbers::pi / 2;
}

void TestQtDrawing::rotatedTextShape() {
    QFETCH(double, rotation);
    QtPicture pic(80, 120, 32);
    VectorShape t;
    t.kind = VectorShape::Kind::Text;
    t.text = QStringLiteral("MMMMMM");
    t.textSize = 16;
    t.fillColor = red;
    t.rotation = rotation;
    const int cx = 40, cy = 60;
    pic.surface()->drawShape(t, cx, cy);

    const QRect box = inkBox(pic.image());
    QVERIFY(!box.isEmpty());
    // Turned a quarter: taller than wide, centred on the placement point along
    // the baseline, and lying on the side that the tops of the letters face.
    QVERIFY2(box.height() > 2 * box.width(),
             qPrintable(QStringLiteral("ink %1x%2").arg(box.width()).arg(box.height())));
    QVERIFY(std::abs((box.top() + box.bottom()) / 2.0 - cy) <= 3);
    if (rotation > 0) {
        QVERIFY(box.left() >= cx - 1);
    } else {
        QVERIFY(box.right() <= cx + 1);
    }
}

void TestQtDrawing::arcShape() {
    QtPicture pic(40, 40, 32);
    VectorShape arc;
    arc.kind = VectorShape::Kind::Arc;
    arc.width = 30;
    arc.height = 30;
    arc.startAngle = 0;
    arc.arcAngle = std::numbers::pi / 2; // clockwise from three o'clock: the lower right quarter
    arc.fillColor = blue;
    arc.borderColor = blue;
    pic.surface()->drawShape(arc, 20, 20);
    const QImage &img = pic.image();
    QCOMPARE(at(img, 27, 27), blue);
    QCOMPARE(at(img, 13, 13), clear);
    QCOMPARE(at(img, 27, 13), clear);
    QCOMPARE(at(img, 13, 27), clear);
}

void TestQtDrawing::shapeOpacity() {
    QtPicture pic(20, 20, 32);
    VectorShape oval;
    oval.kind = VectorShape::Kind::Oval;
    oval.width = 10;
    oval.height = 10;
    oval.fillColor = red;
    oval.fillOpacity = 50;
    oval.borderWidth = 0;
    pic.surface()->drawShape(oval, 10, 10);
    const QColor c = at(pic.image(), 10, 10);
    QCOMPARE(c.red(), 255);
    QVERIFY(std::abs(c.alpha() - 128) <= 1);

    oval.fillOpacity = 0;
    QtPicture none(20, 20, 32);
    none.surface()->drawShape(oval, 10, 10);
    QCOMPARE(inkBox(none.image()), QRect());
}

void TestQtDrawing::vectorPictureDrawsShapesClipped() {
    QtPicture vector(10, 10, 0);
    VectorShape square;
    square.kind = VectorShape::Kind::Rect;
    square.x = 10; // centred on the picture's bottom-right corner: only a quarter shows
    square.y = 10;
    square.width = 8;
    square.height = 8;
    square.fillColor = red;
    square.borderColor = red;
    vector.shapes.push_back(square);

    QtPicture target(40, 40, 32);
    target.surface()->drawPicture(vector, 20, 5);
    const QImage &img = target.image();
    QCOMPARE(at(img, 28, 13), red);
    QCOMPARE(at(img, 31, 13), clear);
    QCOMPARE(at(img, 28, 16), clear);
    QCOMPARE(inkBox(img), QRect(26, 11, 4, 4));

    // The picture's own image shows the same quarter at its own corner.
    QCOMPARE(inkBox(vector.toImage()), QRect(6, 6, 4, 4));
}

void TestQtDrawing::rasterPictureDrawnAtCorner() {
    QtPicture small(4, 3, 32);
    small.surface()->setForeColor(blue);
    small.surface()->fillRect(0, 0, 4, 3);
    QtPicture target(20, 20, 32);
    target.surface()->drawPicture(small, 7.8, 2);
    QCOMPARE(inkBox(target.image()), QRect(7, 2, 4, 3));
    QCOMPARE(at(target.image(), 8, 3), blue);
}

void TestQtDrawing::textMetricsFollowSize() {
    QtPicture pic(1, 1, 32);
    Surface *g = pic.surface();
    g->setTextSize(10);
    const int h10 = g->textHeight();
    const double w10 = g->stringWidth(QStringLiteral("1000"));
    g->setTextSize(20);
    QVERIFY(g->textHeight() > h10);
    QVERIFY(g->stringWidth(QStringLiteral("1000")) > w10);
    QVERIFY(g->textAscent() > 0 && g->textAscent() <= g->textHeight());
    QCOMPARE(g->stringWidth(QString()), 0.0);
    g->setTextSize(0);
    QCOMPARE(g->textHeight(), 0);
}

void TestQtDrawing::nonFiniteCallsDrawNothing() {
    QtPicture pic(20, 20, 32);
    Surface *g = pic.surface();
    const double nan = std::nan("");
    g->drawLine(0, 0, nan, 10);
    g->fillRect(0, 0, INFINITY, 5);
    g->fillOval(nan, 0, 5, 5);
    g->drawString(QStringLiteral("x"), 5, nan);
    VectorShape line;
    line.x2 = nan;
    g->drawShape(line, 0, 0);
    QCOMPARE(inkBox(pic.image()), QRect());
}

void TestQtDrawing::pictureLinesMatchPainter_data() {
    QTest::addColumn<std::vector<VectorShape>>("shapes");
    const QColor green(0, 160, 0);
    const QColor seeThrough(200, 40, 220, 120);
    const double nan = std::nan("");
    // Forty lines zigzagging across the picture, taking their colours, widths
    // and opacities in turn from the lists.
    auto run = [](const QList<QColor> &colors, const QList<double> &widths, const QList<double> &opacities) {
        std::vector<VectorShape> shapes;
        for (int i = 0; i < 40; ++i) {
            const double x = 3.7 + i * 4.3, y = 40 + 30 * std::sin(i * 0.4);
            shapes.push_back(lineShape(x, y, x + 4.3, 40 + 30 * std::sin((i + 1) * 0.4) - 0.6,
                                       colors[i % colors.size()], widths[i % widths.size()],
                                       opacities[i % opacities.size()]));
        }
        return shapes;
    };
    QTest::newRow("one pen") << run({blue}, {1}, {100});
    QTest::newRow("colour changes") << run({red, blue, seeThrough, seeThrough}, {1}, {100});
    QTest::newRow("width changes") << run({blue}, {1, 1, 2, 3, 1.5, 0, 2}, {100});
    QTest::newRow("opacity changes, one colour") << run({green}, {2, 1}, {100, 50, 0, 50, 20});
    QTest::newRow("left out, not-finite and off-picture lines") << std::vector<VectorShape>{
        lineShape(2, 2, 60, 50, red, 1),          lineShape(nan, 10, 100, 10, blue, 3),
        lineShape(-30.5, -10, 70, 95, blue, 2),   lineShape(10, 80, 300, 80, seeThrough, 1, nan),
        lineShape(10, 88, 30, 88, seeThrough, 2), lineShape(-0.5, 60, -0.9, 70, red, 1)};

    std::vector<VectorShape> mixed;
    const VectorShape::Kind others[] = {VectorShape::Kind::Oval, VectorShape::Kind::Text,
                                        VectorShape::Kind::Rect, VectorShape::Kind::Arc,
                                        VectorShape::Kind::Figure};
    for (int i = 0; i < 10; ++i) {
        mixed.push_back(lineShape(5 + 15 * i, 5, 20 + 15 * i, 70, i % 2 ? red : seeThrough, 1 + i % 2));
        VectorShape other = boxShape(others[i % 5], 12 + 15 * i, 40, 14, blue);
        other.arcAngle = 2;
        other.points = {QPointF(-6, -6), QPointF(6, -3), QPointF(0, 7)};
        mixed.push_back(other);
        mixed.push_back(lineShape(5 + 15 * i, 70, 20 + 15 * i, 5, i % 2 ? red : seeThrough, 1 + i % 2));
    }
    QTest::newRow("lines between other shapes") << mixed;
}

void TestQtDrawing::pictureLinesMatchPainter() {
    QFETCH(std::vector<VectorShape>, shapes);
    const int w = 170, h = 90;
    QtPicture vector(w, h, 0);
    vector.shapes = shapes;
    // The shapes drawn one by one onto a copy of the image, within the
    // picture's bounds at (dx, dy).
    const auto reference = [&](QImage img, int dx, int dy) {
        QPainter p(&img);
        p.setClipRect(QRect(dx, dy, w, h));
        paintReference(p, shapes, dx, dy);
        p.end();
        return img;
    };
    QImage clearImage(w + 20, h + 20, QImage::Format_ARGB32_Premultiplied);
    clearImage.fill(Qt::transparent);

    QtPicture drawn(w + 20, h + 20, 32);
    drawn.surface()->drawPicture(vector, 7.6, 9.2);
    QImage onBackground = background(w + 20, h + 20);
    {
        QtSurface surface(&onBackground);
        surface.drawPicture(vector, 7, 9);
    }
    const QImage own = vector.toImage();
    QImage ownExpected(w, h, QImage::Format_ARGB32_Premultiplied);
    ownExpected.fill(Qt::transparent);
    {
        QPainter p(&ownExpected);
        paintReference(p, shapes, 0, 0);
    }

    QVERIFY(inkBox(own).width() > 20);
    const QImage expected = reference(clearImage, 7, 9);
    QVERIFY2(drawn.image() == expected, qPrintable(firstDifference(drawn.image(), expected)));
    const QImage expectedOnBackground = reference(background(w + 20, h + 20), 7, 9);
    QVERIFY2(onBackground == expectedOnBackground,
             qPrintable(firstDifference(onBackground, expectedOnBackground)));
    QVERIFY2(own == ownExpected, qPrintable(firstDifference(own, ownExpected)));
}

void TestQtDrawing::ovalsMatchPainter_data() {
    QTest::addColumn<QColor>("backdrop");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<bool>("batched"); // a row of dots in one fillOvals() call
    QList<QColor> many;
    for (int i = 0; i < 24; ++i)
        many << QColor::fromHsv(i * 15, 255, 255, 255 - i * 9);
    for (const bool batched : {false, true}) {
        const char *how = batched ? ", batched" : "";
        QTest::addRow("red on transparent%s", how) << clear << QList<QColor>{red} << batched;
        QTest::addRow("red on opaque grey%s", how) << QColor(100, 100, 100) << QList<QColor>{red} << batched;
        QTest::addRow("two colours on see-through blue%s", how)
            << QColor(0, 0, 255, 128) << QList<QColor>{red, QColor(12, 34, 200, 200)} << batched;
        QTest::addRow("see-through colours on faint green%s", how)
            << QColor(30, 200, 10, 7) << QList<QColor>{QColor(255, 0, 0, 128), QColor(0, 0, 0, 1), clear}
            << batched;
        QTest::addRow("more colours than stamps kept%s", how) << QColor(250, 250, 250) << many << batched;
    }
}

void TestQtDrawing::ovalsMatchPainter() {
    QFETCH(QColor, backdrop);
    QFETCH(QList<QColor>, colors);
    QFETCH(bool, batched);
    const QSize sizes[] = {{3, 3}, {11, 11}, {1, 1}, {2, 2}, {2, 7}, {5, 8}, {9, 4}, {64, 64}, {65, 30}};
    QImage drawn(1100, 110, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(backdrop);
    QImage expected = drawn.copy();
    QtSurface surface(&drawn);
    QPainter reference(&expected);
    reference.setRenderHint(QPainter::Antialiasing, true);
    reference.setPen(Qt::NoPen);
    int n = 0;
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const QSize &size : sizes) {
        // Positions across the image at uneven steps, some hanging over each
        // edge; dots pile up where they overlap. Lines in between change the
        // painter's state.
        for (int y = -size.height() + 1; y < drawn.height(); y += 9 + size.height() / 4) {
            // Coordinates are truncated toward zero: x + 0.75 lands on x + 1
            // left of the image and on x elsewhere.
            const double top = y + 0.25, width = size.width() + 0.5;
            // A batch has one colour, and corners that cannot be drawn among
            // its others.
            std::vector<QPointF> batch{{std::nan(""), top}, {inf, top}, {-1e12, top}, {0, 1e12}};
            if (batched)
                surface.setForeColor(colors[n % colors.size()]);
            for (int x = -size.width() + 2; x < drawn.width(); x += 1 + n * 7 % (size.width() + 12)) {
                const QColor &c = batched ? surface.foreColor() : colors[n % colors.size()];
                ++n;
                const double left = x + 0.75;
                if (batched) {
                    batch.emplace_back(left, top);
                } else {
                    surface.setForeColor(c);
                    surface.fillOval(left, top, width, size.height());
                }
                reference.setBrush(c);
                reference.drawEllipse(
                    QRectF(QRect(toPixel(left), toPixel(top), size.width(), size.height())));
            }
            if (batched)
                surface.fillOvals(batch, width, size.height());
            surface.setForeColor(Qt::black);
            surface.drawLine(0, y, 5, y);
            reference.fillRect(QRect(0, y, 6, 1), Qt::black);
        }
    }
    surface.endPainting();
    reference.end();
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

// Line runs among the shapes of a vector picture, and a list of lines given to
// the surface at once, against each line drawn on its own with QPainter.
void TestQtDrawing::lineRunsAndSurfaceLinesMatchPainter_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    QTest::newRow("opaque, 1 px") << blue << 1;
    QTest::newRow("opaque, 2 px") << red << 2;
    QTest::newRow("opaque, 3 px") << red << 3;
    QTest::newRow("opaque, 4 px") << blue << 4;
    QTest::newRow("see-through, 1 px") << QColor(200, 40, 220, 120) << 1;
    QTest::newRow("see-through, 3 px") << QColor(200, 40, 220, 120) << 3;
}

void TestQtDrawing::lineRunsAndSurfaceLinesMatchPainter() {
    QFETCH(QColor, color);
    QFETCH(int, width);
    const int w = 170, h = 90, dx = 7, dy = 9;
    // A zigzag through repeated points, back over itself and off the picture,
    // split into runs with an oval between them; a rectangle, then a run of
    // one zero-length segment.
    std::vector<QPoint> points;
    for (int i = 0; i < 60; ++i)
        points.emplace_back(-10 + (i * 37) % 190, 40 + int(45 * std::sin(i * 0.7)) - (i % 7 == 0 ? 60 : 0));
    points.insert(points.begin() + 5, points[4]);
    QtPicture vector(w, h, 0);
    vector.shapes.push_back(boxShape(VectorShape::Kind::Oval, 80, 40, 30, QColor(20, 200, 20)));
    // The ends of the segments from point `from` to point `to - 1`.
    const auto ends = [&](std::size_t from, std::size_t to) {
        std::vector<QPoint> out;
        for (std::size_t i = from + 1; i < to; ++i)
            out.insert(out.end(), {points[i - 1], points[i]});
        return out;
    };
    vector.lineRuns.push_back(LineRun{ends(0, 30), color, double(width), 0});
    vector.lineRuns.push_back(LineRun{ends(29, points.size()), color, double(width), 1});
    vector.shapes.push_back(boxShape(VectorShape::Kind::Rect, 30, 30, 20, QColor(20, 20, 200)));
    vector.lineRuns.push_back(LineRun{{QPoint(1, 1), QPoint(1, 1)}, color, double(width), 2});

    QImage expected = background(w + 20, h + 20);
    QImage drawnPicture = expected.copy(), drawnLines = expected.copy();
    {
        QPainter p(&expected);
        p.setClipRect(QRect(dx, dy, w, h));
        const auto segments = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from + 1; i < to; ++i) {
                p.save();
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawLine(points[i - 1] + QPoint(dx, dy), points[i] + QPoint(dx, dy));
                p.restore();
            }
        };
        segments(0, 30);
        paintReference(p, {vector.shapes[0]}, dx, dy);
        segments(29, points.size());
        paintReference(p, {vector.shapes[1]}, dx, dy);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(QPoint(1 + dx, 1 + dy), QPoint(1 + dx, 1 + dy));
    }
    {
        QtSurface surface(&drawnPicture);
        surface.drawPicture(vector, dx, dy);
    }
    QVERIFY2(drawnPicture == expected, qPrintable(firstDifference(drawnPicture, expected)));

    // The same lines through the surface in one list, with lines from a
    // point to itself before them: alone, twice over, at a line's end, a copy
    // of the first one, and before each line of a fan.
    std::vector<QLine> dots{{40, 30, 40, 30},
                            {60, 20, 60, 20},
                            {60, 20, 60, 20},
                            QLine(points[0] + QPoint(dx, dy), points[0] + QPoint(dx, dy))};
    // A fan of lines out of one point in every direction, each after a line
    // from that point to itself.
    for (int i = 0; i < 48; ++i) {
        const QPoint centre(130 + (i % 3), 60 + (i % 2));
        const double a = i * std::numbers::pi / 24;
        dots.emplace_back(centre, centre);
        dots.emplace_back(
            centre, centre + QPoint(int(std::lround(9 * std::cos(a))), int(std::lround(7 * std::sin(a)))));
    }
    QImage expectedLines = drawnLines.copy();
    {
        QPainter p(&expectedLines);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine &d : dots)
            p.drawLine(d);
        for (std::size_t i = 1; i < points.size(); ++i)
            p.drawLine(points[i - 1] + QPoint(dx, dy), points[i] + QPoint(dx, dy));
    }
    {
        QtSurface surface(&drawnLines);
        surface.setForeColor(color);
        surface.setPenWidth(width);
        std::vector<QLine> lines(dots.begin(), dots.end());
        for (std::size_t i = 1; i < points.size(); ++i)
            lines.emplace_back(points[i - 1] + QPoint(dx, dy), points[i] + QPoint(dx, dy));
        surface.drawLines(lines);
    }
    QVERIFY2(drawnLines == expectedLines, qPrintable(firstDifference(drawnLines, expectedLines)));
}

void TestQtDrawing::shortLinesMatchPainter_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("seed");
    for (const int width : {1, 2}) {
        for (const QSize size : {QSize(300, 200), QSize(40, 30), QSize(17, 17), QSize(1072, 492)}) {
            for (const int seed : {1, 2, 3})
                QTest::addRow("%d px, %d x %d, seed %d", width, size.width(), size.height(), seed)
                    << width << size << seed;
        }
    }
}

void TestQtDrawing::shortLinesMatchPainter() {
    // Short lines go as the pixels Qt lights for them, gathered across calls
    // of one colour until something else is drawn. Random lines up to 10
    // pixels long in each direction, some of no length, strewn over the
    // picture and past its edges, in calls of three colours; a filled
    // rectangle, a line and an oval between calls must cover what came
    // before them. Drawing each line with QPainter gives the same pixels.
    QFETCH(int, width);
    QFETCH(QSize, size);
    QFETCH(int, seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QColor colors[] = {QColor(100, 100, 100), QColor(0, 0, 255), QColor(250, 20, 20)};
    QImage drawn = background(size.width(), size.height());
    QImage expected = drawn.copy();
    QtSurface surface(&drawn);
    surface.setPenWidth(width);
    QPainter reference(&expected);
    reference.setRenderHint(QPainter::Antialiasing, false);
    for (int call = 0; call < 40; ++call) {
        const QColor &color = colors[between(0, 2)];
        std::vector<QLine> lines;
        // Chains of points a few pixels apart, as an outline zoomed out.
        QPoint at(between(-12, size.width() + 12), between(-12, size.height() + 12));
        lines.emplace_back(at, at);
        for (int n = between(1, 120); n > 0; --n) {
            const int reach = between(0, 3) == 0 ? 10 : 2;
            const QPoint next = at + QPoint(between(-reach, reach), between(-reach, reach));
            lines.emplace_back(next, at);
            at = next;
        }
        surface.setForeColor(color);
        surface.drawLines(lines);
        reference.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine &l : lines)
            reference.drawLine(l);
        switch (call % 8) {
        case 3: {
            const QRect r(between(0, size.width() - 1), between(0, size.height() - 1), between(1, 30),
                          between(1, 30));
            surface.setForeColor(QColor(20, 160, 40));
            surface.fillRect(r.x(), r.y(), r.width(), r.height());
            reference.fillRect(r, QColor(20, 160, 40));
            break;
        }
        case 5: {
            const QLine l(between(0, size.width() - 1), between(0, size.height() - 1),
                          between(0, size.width() - 1), between(0, size.height() - 1));
            surface.setForeColor(QColor(240, 200, 0));
            surface.setPenWidth(3);
            surface.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
            surface.setPenWidth(width);
            reference.setPen(QPen(QColor(240, 200, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            reference.drawLine(l);
            break;
        }
        case 7: {
            const QPoint c(between(0, size.width() - 1), between(0, size.height() - 1));
            surface.setForeColor(QColor(255, 0, 255));
            surface.fillOval(c.x(), c.y(), 3, 3);
            reference.setRenderHint(QPainter::Antialiasing, true);
            reference.setPen(Qt::NoPen);
            reference.setBrush(QColor(255, 0, 255));
            reference.drawEllipse(QRectF(c.x(), c.y(), 3, 3));
            reference.setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        default:
            break;
        }
    }
    surface.endPainting();
    reference.end();
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

void TestQtDrawing::rowAndColumnLinesMatchPainter_data() {
    QTest::addColumn<QString>("path");
    for (const char *path : {"drawLine", "drawLines", "picture line runs", "picture line shapes"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// An opaque one-pixel line along a row or column covers the rectangle between
// its ends, which the surface fills as such: the pixels are those of QPainter
// drawing each line, for lines of every length and direction, single points,
// lines across the picture's edges and clip, far outside it, and among
// slanted lines, on every way lines reach the surface.
void TestQtDrawing::rowAndColumnLinesMatchPainter() {
    QFETCH(QString, path);
    const int w = 120, h = 80, dx = 6, dy = 4;
    std::vector<QLine> lines;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coordinate(-15, w + 15), length(-30, 30), kind(0, 5);
    for (int i = 0; i < 400; ++i) {
        const QPoint a(coordinate(rng), coordinate(rng) * h / w);
        switch (kind(rng)) {
        case 0:
            lines.emplace_back(a, a);
            break;
        case 1:
        case 2:
            lines.emplace_back(a, a + QPoint(0, length(rng)));
            break;
        case 3:
        case 4:
            lines.emplace_back(a, a + QPoint(length(rng), 0));
            break;
        default:
            lines.emplace_back(a, a + QPoint(length(rng), length(rng)));
        }
    }
    for (const QLine &far : {QLine(-40000, 20, 40000, 20), QLine(30, -1000000, 30, 1000000),
                             QLine(0, 0, w, 0), QLine(w - 1, h - 1, w - 1, 0), QLine(17000, 5, 17000, 9)})
        lines.push_back(far);
    // Only the picture paths place lines relative to a clipped picture.
    const bool picture = path.startsWith(u"picture");
    const QPoint offset = picture ? QPoint(dx, dy) : QPoint();

    QImage expected = background(w + 20, h + 20);
    QImage drawn = expected.copy();
    {
        QPainter p(&expected);
        if (picture)
            p.setClipRect(QRect(dx, dy, w, h));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine &l : lines)
            p.drawLine(l.translated(offset));
    }
    {
        QtSurface surface(&drawn);
        surface.setPenWidth(1);
        drawLinesBy(surface, path, lines, QSize(w, h), QPoint(dx, dy));
    }
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

void TestQtDrawing::keptTextLayoutsMatchDrawText_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    for (const char *font : {"System", "Times", "Courier"})
        for (const double size : {9.0, 10.0, 13.5, 32.0})
            QTest::addRow("%s %g", font, size) << QString::fromLatin1(font) << size;
}

// The surface draws a text from its kept layout, made on first use: the
// pixels are those of QPainter::drawText() at the same baseline point, for
// tick labels, titles, every printable ASCII character, and texts that are
// drawn as they are (other characters), in and across the picture's edges.
void TestQtDrawing::keptTextLayoutsMatchDrawText() {
    QFETCH(QString, font);
    QFETCH(double, size);
    QString ascii;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        ascii += QChar(c);
    const QStringList texts{QStringLiteral("35000"),
                            QStringLiteral("-12.5"),
                            QStringLiteral("Radiosonde Altitude Plot"),
                            QStringLiteral("Frame number (seconds since power on)"),
                            QStringLiteral("AV Wa fi ff To."),
                            ascii,
                            QStringLiteral("M\u00e4rz 12\u00b0"),
                            QStringLiteral("tab\there"),
                            QString()};
    const QList<QPoint> places{{3, 40}, {-7, 12}, {150, 95}, {40, 2}};
    QImage expected = background(300, 100);
    QImage drawn = expected.copy();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(toolkitFont(font, size));
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < texts.size(); ++i) {
                p.setPen(i % 2 ? blue : red);
                p.drawText(places[(i + round) % places.size()] + QPoint(round, 7 * round), texts[i]);
            }
    }
    {
        QtSurface surface(&drawn);
        surface.setTextFont(font);
        surface.setTextSize(float(size));
        // The second round draws every text from the layout the first kept.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < texts.size(); ++i) {
                surface.setForeColor(i % 2 ? blue : red);
                const QPoint at = places[(i + round) % places.size()] + QPoint(round, 7 * round);
                surface.drawString(texts[i], at.x(), at.y());
            }
    }
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

void TestQtDrawing::linesAtTheCoordinateLimits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QLine>("line");
    constexpr int limit = 1 << 30; // where toPixel() saturates
    const struct {
        const char *name;
        QLine line;
    } cases[] = {
        {"row from far left to far right", QLine(-limit, 10, limit, 10)},
        {"column from far above to far below", QLine(30, -limit, 30, limit)},
        {"diagonal through the picture", QLine(-limit, -limit, limit, limit)},
        {"far corner to far corner beside the picture", QLine(limit, -limit, -limit, limit)},
        {"from inside to far right", QLine(20, 15, limit, 15)},
        {"far off the picture, both ends", QLine(limit, limit, -limit, limit)},
    };
    for (const int width : {1, 2})
        for (const auto &c : cases)
            QTest::addRow("%d px, %s", width, c.name) << width << c.line;
}

// Lines whose ends saturate at 2^30, as toPixel() gives them far off the
// picture, reach drawLines() among short lines that go as learned pixels;
// the ends lie farther apart than int holds, which must not overflow. The
// pixels are those of QPainter drawing each line.
void TestQtDrawing::linesAtTheCoordinateLimits() {
    QFETCH(int, width);
    QFETCH(QLine, line);
    const std::vector<QLine> lines{QLine(20, 20, 23, 22), line, QLine(40, 30, 38, 33), QLine(45, 12, 45, 12)};
    QImage expected = background(80, 60);
    QImage drawn = expected.copy();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(blue, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine &l : lines)
            p.drawLine(l);
    }
    {
        QtSurface surface(&drawn);
        surface.setForeColor(blue);
        surface.setPenWidth(width);
        surface.drawLines(lines);
    }
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

namespace {
enum class PainterCase { Plain, PixelRatio2, OtherFormat, Transform, Window, Clip, Opacity, Composition };
} // namespace

void TestQtDrawing::plainPixelGridOnlyWhenPlain_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("plain");
    QTest::newRow("plain image") << int(PainterCase::Plain) << true;
    QTest::newRow("device pixel ratio 2") << int(PainterCase::PixelRatio2) << false;
    QTest::newRow("RGB32 image") << int(PainterCase::OtherFormat) << false;
    QTest::newRow("translated half a pixel") << int(PainterCase::Transform) << false;
    QTest::newRow("window and viewport") << int(PainterCase::Window) << false;
    QTest::newRow("clipped") << int(PainterCase::Clip) << false;
    QTest::newRow("opacity 0.5") << int(PainterCase::Opacity) << false;
    QTest::newRow("composition Source") << int(PainterCase::Composition) << false;
}

// The one test every shortcut of the surface takes.
void TestQtDrawing::plainPixelGridOnlyWhenPlain() {
    QFETCH(int, state);
    QFETCH(bool, plain);
    const auto which = PainterCase(state);
    QImage image(40, 30,
                 which == PainterCase::OtherFormat ? QImage::Format_RGB32
                                                   : QImage::Format_ARGB32_Premultiplied);
    if (which == PainterCase::PixelRatio2)
        image.setDevicePixelRatio(2);
    QPainter p(&image);
    switch (which) {
    case PainterCase::Transform:
        p.translate(0.5, 0);
        break;
    case PainterCase::Window:
        p.setWindow(0, 0, 20, 15);
        break;
    case PainterCase::Clip:
        p.setClipRect(QRect(2, 2, 10, 10));
        break;
    case PainterCase::Opacity:
        p.setOpacity(0.5);
        break;
    case PainterCase::Composition:
        p.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    default:
        break;
    }
    QCOMPARE(plainPixelGrid(p), plain);
}

void TestQtDrawing::shortcutsFollowPainterAtPixelRatio2_data() {
    QTest::addColumn<QString>("path");
    for (const char *path : {"drawLine", "drawLines, 1 px", "drawLines, 2 px", "picture line runs",
                             "picture line shapes", "ovals", "text"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// On an image of device pixel ratio 2 every call of the surface draws what
// plain QPainter calls draw: row and column lines, short lines, points that
// a neighbouring line covers, a picture's lines, small ovals and text.
void TestQtDrawing::shortcutsFollowPainterAtPixelRatio2() {
    QFETCH(QString, path);
    const int w = 90, h = 60, dx = 5, dy = 3;
    std::vector<QLine> lines;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coordinate(-6, w + 6), step(-4, 4), kind(0, 3);
    for (int chain = 0; chain < 12; ++chain) {
        QPoint at(coordinate(rng), coordinate(rng) * h / w);
        lines.emplace_back(at, at);
        for (int i = 0; i < 12; ++i) {
            const int k = kind(rng);
            const QPoint next =
                at + QPoint(k == 1 ? 0 : step(rng), k == 2 ? 0 : step(rng) * (k == 3 ? 6 : 1));
            lines.emplace_back(at, next);
            at = next;
        }
    }
    const QList<QPointF> corners{{10.7, 12.2}, {30, 30.9}, {50.5, 8}, {-1.5, 20}, {88, 58.4}};
    const bool picture = path.startsWith(u"picture");
    const int penWidth = path.endsWith(u"2 px") ? 2 : 1;

    QImage expected = background(2 * w, 2 * h);
    expected.setDevicePixelRatio(2);
    QImage drawn = expected.copy();
    drawn.setDevicePixelRatio(2);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (path == u"ovals") {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(red);
            for (const QPointF &c : corners)
                p.drawEllipse(QRectF(toPixel(c.x()), toPixel(c.y()), 3, 3));
            p.drawEllipse(QRectF(40, 40, 5, 4));
        } else if (path == u"text") {
            p.setFont(toolkitFont(QStringLiteral("Times"), 13));
            p.setPen(red);
            p.drawText(QPoint(3, 30), QStringLiteral("Radiosonde 35000"));
        } else {
            if (picture)
                p.setClipRect(QRect(dx, dy, w - 20, h - 15));
            p.setPen(QPen(blue, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            for (const QLine &l : lines)
                p.drawLine(picture ? l.translated(dx, dy) : l);
        }
    }
    {
        QtSurface surface(&drawn);
        surface.setPenWidth(penWidth);
        if (path == u"ovals") {
            surface.setForeColor(red);
            surface.fillOvals(corners, 3, 3);
            surface.fillOval(40, 40, 5, 4);
        } else if (path == u"text") {
            surface.setForeColor(red);
            surface.setTextFont(QStringLiteral("Times"));
            surface.setTextSize(13);
            // Twice, the second time from the kept layout.
            surface.drawString(QStringLiteral("Radiosonde 35000"), 3, 30);
            surface.drawString(QStringLiteral("Radiosonde 35000"), 3, 30);
        } else {
            drawLinesBy(surface, path, lines, QSize(w - 20, h - 15), QPoint(dx, dy));
        }
    }
    if (path == u"text") {
        // Drawn twice over itself, antialiased text darkens: draw the
        // reference's text a second time too.
        QPainter p(&expected);
        p.setFont(toolkitFont(QStringLiteral("Times"), 13));
        p.setPen(red);
        p.drawText(QPoint(3, 30), QStringLiteral("Radiosonde 35000"));
    }
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

void TestQtDrawing::waitingDotsGoBeneathLaterCalls_data() {
    QTest::addColumn<QString>("call");
    for (const char *call : {"fillRect", "drawRect", "drawLine", "fillOval", "fillOvals", "drawShape",
                             "raster picture", "vector picture", "drawString", "drawLines, another colour",
                             "drawLines, 3 px", "drawLines, see-through"})
        QTest::newRow(call) << QString::fromLatin1(call);
}

// Short lines of an opaque pen wait as pixels; whatever the surface draws
// next comes over them. The same call made by a second surface over lines
// that QPainter drew gives the pixels.
void TestQtDrawing::waitingDotsGoBeneathLaterCalls() {
    QFETCH(QString, call);
    std::vector<QLine> lines;
    for (int y = 10; y <= 30; y += 3)
        for (int x = 12; x < 48; x += 4)
            lines.emplace_back(x, y, x + 4, y + ((x / 4) % 2 ? 2 : -1));
    const auto drawCall = [&](QtSurface &g) {
        g.setForeColor(red);
        if (call == u"fillRect") {
            g.fillRect(10, 10, 40, 20);
        } else if (call == u"drawRect") {
            g.setPenWidth(5);
            g.setPenHeight(5);
            g.drawRect(10, 10, 40, 20);
        } else if (call == u"drawLine") {
            g.setPenWidth(3);
            g.drawLine(10, 20, 50, 20);
        } else if (call == u"fillOval") {
            g.fillOval(10, 10, 40, 20);
        } else if (call == u"fillOvals") {
            std::vector<QPointF> corners;
            for (int y = 8; y < 32; y += 4)
                for (int x = 10; x < 50; x += 4)
                    corners.emplace_back(x, y);
            g.fillOvals(corners, 5, 5);
        } else if (call == u"drawShape") {
            VectorShape s = boxShape(VectorShape::Kind::Rect, 0, 0, 20, red);
            s.fillOpacity = 100;
            g.drawShape(s, 30, 20);
        } else if (call == u"raster picture") {
            QtPicture raster(40, 20, 32);
            raster.surface()->setForeColor(red);
            raster.surface()->fillRect(0, 0, 40, 20);
            g.drawPicture(raster, 10, 10);
        } else if (call == u"vector picture") {
            QtPicture vector(40, 20, 0);
            VectorShape s = boxShape(VectorShape::Kind::Rect, 20, 10, 40, red);
            s.fillOpacity = 100;
            vector.shapes.push_back(s);
            g.drawPicture(vector, 10, 10);
        } else if (call == u"drawString") {
            g.setTextFont(QStringLiteral("Courier"));
            g.setTextSize(24);
            g.drawString(QStringLiteral("MMMM"), 10, 30);
        } else {
            std::vector<QLine> over;
            for (const QLine &l : lines)
                over.push_back(l.translated(0, 1));
            if (call == u"drawLines, 3 px")
                g.setPenWidth(3);
            if (call == u"drawLines, see-through")
                g.setForeColor(QColor(255, 0, 0, 160));
            g.drawLines(over);
        }
    };
    QImage expected = background(60, 40);
    QImage drawn = expected.copy();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine &l : lines)
            p.drawLine(l);
        p.end();
        QtSurface over(&expected);
        drawCall(over);
    }
    {
        QtSurface surface(&drawn);
        surface.setForeColor(blue);
        surface.drawLines(lines);
        drawCall(surface);
    }
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

void TestQtDrawing::changedApplicationFontChangesText_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("bold") << QStringLiteral("bold");
    QTest::newRow("letter spacing") << QStringLiteral("letter spacing");
}

// Toolkit fonts take every property but family, style hint and size from the
// application's font. When it changes at run time, a surface measures and
// draws with the new font, also texts it measured and drew before.
void TestQtDrawing::changedApplicationFontChangesText() {
    QFETCH(QString, change);
    const QString text = QStringLiteral("Radiosonde Altitude Plot");
    const QFont original = QGuiApplication::font();
    QFont changed = original;
    if (change == u"bold")
        changed.setWeight(QFont::Bold);
    else
        changed.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    struct Restore {
        QFont font;
        ~Restore() { QGuiApplication::setFont(font); }
    } restore{original};

    // The reference draws each text with a painter opened while its font is
    // in force: QPainter takes a font's unset properties from the
    // application's font as it was when the painter began.
    QImage expected = background(300, 60);
    QImage drawn = expected.copy();
    QPainter reference(&expected);
    reference.setPen(blue);
    QtSurface surface(&drawn);
    surface.setForeColor(blue);
    surface.setTextFont(QStringLiteral("System"));
    surface.setTextSize(14);
    const double before = surface.stringWidth(text);
    surface.drawString(text, 5, 20);
    reference.setFont(toolkitFont(QStringLiteral("System"), 14));
    reference.drawText(QPoint(5, 20), text);

    QGuiApplication::setFont(changed);
    const QFont newFont = toolkitFont(QStringLiteral("System"), 14);
    const double after = surface.stringWidth(text);
    surface.drawString(text, 5, 45);
    surface.endPainting();
    reference.end();
    reference.begin(&expected);
    reference.setPen(blue);
    reference.setFont(newFont);
    reference.drawText(QPoint(5, 45), text);
    reference.end();
    QVERIFY(after != before);
    QCOMPARE(after, QFontMetricsF(newFont).horizontalAdvance(text));
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

QTEST_MAIN(TestQtDrawing)
#include "test_qt_drawing.moc"
