// The Qt surface, checked by the colours of a few pixels (never font pixels):
// lines, rectangles, ovals, a turned text shape, an arc, opacity, and pictures.
#include "graph/qt_drawing.h"

#include <QtTest>
#include <cmath>
#include <numbers>

namespace {

// Premultiplied pixels left untouched read back as fully transparent black, which is what clear
// holds.
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor clear(0, 0, 0, 0);

QColor at(const QImage &img, int x, int y) {
    return img.pixelColor(x, y);
}

// The bounding box of the pixels that are not fully transparent.
QRect inkBox(const QImage &img) {
    // A default QRect is null, and OR-ing a null rectangle with another gives the other, so the
    // box grows from the first ink pixel.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestQtDrawing : public QObject {
    Q_OBJECT

private slots:
    void newPictureIsTransparent();
    void lineIncludesBothEnds();
    void zeroPenDrawsNothing();
    void rectOutlineAndFill();
    void filledOval();
    void rotatedTextShape_data();
    void rotatedTextShape();
    void arcShape();
    void shapeOpacity();
    void vectorPictureDrawsShapesClipped();
    void rasterPictureDrawnAtCorner();
    void textMetricsFollowSize();
    void nonFiniteCallsDrawNothing();
};

void TestQtDrawing::newPictureIsTransparent() {
    // Depth 32 makes a transparent, premultiplied ARGB image with a surface sized to it.
    QtPicture pic(20, 10, 32);
    QCOMPARE(pic.image().format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(pic.image().size(), QSize(20, 10));
    QCOMPARE(inkBox(pic.image()), QRect());
    QCOMPARE(pic.surface()->width(), 20);

    // Depth 0 makes a vector picture with no surface and a null image, although toImage still
    // renders one at the picture's size.
    QtPicture vector(20, 10, 0);
    QVERIFY(!vector.surface());
    QVERIFY(vector.image().isNull());
    QCOMPARE(vector.toImage().size(), QSize(20, 10));
}

void TestQtDrawing::lineIncludesBothEnds() {
    QtPicture pic(20, 20, 32);
    Surface *g = pic.surface();
    g->setForeColor(red);
    // The ends are truncated to (2, 5) and (15, 5), so the line covers row 5 from column 2 to 15,
    // both ends included: 14 pixels.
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
    // A pen width or height of 0 makes lines and outlines draw nothing.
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
    // The outline covers columns 2 to 11 and rows 3 to 10, leaving the inside clear.
    g->drawRect(2, 3, 10, 8);
    const QImage &img = pic.image();
    QCOMPARE(inkBox(img), QRect(2, 3, 10, 8));
    QCOMPARE(at(img, 2, 3), blue);
    QCOMPARE(at(img, 11, 10), blue);
    QCOMPARE(at(img, 6, 6), clear);

    g->setForeColor(red);
    // The width of 4.9 truncates to 4, so the fill covers columns 15 to 18 and rows 15 to 17.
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
    // The oval is inscribed in its box: the centre and a point near its left edge are filled, the
    // box corners stay clear, and no ink leaves the box.
    g->fillOval(10, 10, 20, 20);
    const QImage &img = pic.image();
    QCOMPARE(at(img, 20, 20), blue);
    QCOMPARE(at(img, 12, 20), blue);
    QCOMPARE(at(img, 10, 10), clear); // the corner of the bounding box
    QCOMPARE(at(img, 29, 29), clear);
    QCOMPARE(at(img, 5, 20), clear);
    QVERIFY(QRect(10, 10, 20, 20).contains(inkBox(img)));
}

void TestQtDrawing::rotatedTextShape_data() {
    QTest::addColumn<double>("rotation");
    // Rotations are given in radians.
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
    // Reading downward, the tops of the letters face right, so the ink lies to the right of cx;
    // reading upward, it lies to the left.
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
    // With the arc centred on (20, 20), the point (27, 27) lies in the lower right quarter, while
    // points at the same distance in the other three quarters stay clear.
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
    // Opacity is a percentage: 50 gives an alpha of 255 x 0.5 = 127.5, so 128 with one unit of
    // rounding either way, while the red channel reads back whole.
    oval.fillOpacity = 50;
    oval.borderWidth = 0;
    pic.surface()->drawShape(oval, 10, 10);
    const QColor c = at(pic.image(), 10, 10);
    QCOMPARE(c.red(), 255);
    QVERIFY(std::abs(c.alpha() - 128) <= 1);

    // At opacity 0, with no border, nothing is drawn.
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
    // The square spans 6 to 14 on each axis but is clipped at the picture's 10 px edge to 6 to 9,
    // then moved by (20, 5) to columns 26 to 29 and rows 11 to 14.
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
    // The x of 7.8 truncates to 7, so the 4 x 3 picture covers columns 7 to 10 and rows 2 to 4.
    target.surface()->drawPicture(small, 7.8, 2);
    QCOMPARE(inkBox(target.image()), QRect(7, 2, 4, 3));
    QCOMPARE(at(target.image(), 8, 3), blue);
}

void TestQtDrawing::textMetricsFollowSize() {
    QtPicture pic(1, 1, 32);
    Surface *g = pic.surface();
    // Text height and string width grow with the size, the ascent stays within the height, an
    // empty string is 0 wide, and size 0 gives a height of 0.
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
    // A NaN or infinite coordinate makes each of these calls draw nothing at all, and so does a
    // shape whose x2 is NaN.
    g->drawLine(0, 0, nan, 10);
    g->fillRect(0, 0, INFINITY, 5);
    g->fillOval(nan, 0, 5, 5);
    g->drawString(QStringLiteral("x"), 5, nan);
    VectorShape line;
    line.x2 = nan;
    g->drawShape(line, 0, 0);
    QCOMPARE(inkBox(pic.image()), QRect());
}

// QTEST_MAIN creates the application object that the font measuring in the text tests runs under.
QTEST_MAIN(TestQtDrawing)
#include "test_qt_drawing.moc"
