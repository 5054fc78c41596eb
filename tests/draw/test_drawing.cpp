// The drawing layer's coordinate conversion, the recording surface (its log and
// fixed metrics) and the picture factory.
#include "draw/qt_drawing.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>
#include <cmath>
#include <limits>

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    void toPixelConverts_data();
    void toPixelConverts();

    void recordingMetrics_data();
    void recordingMetrics();
    void recordingLog();
    void recordingFiltersByOp();
    void nonFiniteCallsDropped_data();
    void nonFiniteCallsDropped();
    void drawnPictureKeptInLog();
    void recordingPictureDepths();

    void factoryInstallAndRestore();
};

void TestDrawing::toPixelConverts_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    // toPixel truncates toward zero, so -0.7 gives 0 and -13.9 gives -13, not -14.
    QTest::newRow("positive fraction truncates") << 13.9 << 13;
    QTest::newRow("small negative truncates to 0") << -0.7 << 0;
    QTest::newRow("negative fraction truncates up") << -13.9 << -13;
    QTest::newRow("exact") << 250.0 << 250;
    // Not a number maps to 0.
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("just below the limit") << 1073741823.9 << 1073741823;
    // Results are clamped to ±2^30 = 1073741824, so values beyond int range and infinities
    // saturate instead of overflowing.
    QTest::newRow("at the limit") << 1073741824.0 << 1073741824;
    QTest::newRow("beyond int range") << 1e12 << 1073741824;
    QTest::newRow("negative beyond int range") << -1e12 << -1073741824;
    QTest::newRow("infinity") << inf << 1073741824;
    QTest::newRow("minus infinity") << -inf << -1073741824;
}

void TestDrawing::toPixelConverts() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(toPixel(value), expected);
}

void TestDrawing::recordingMetrics_data() {
    QTest::addColumn<float>("size");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<double>("widthOfAbc");

    // Each character is 9/16 of the size wide: 12 × 9/16 × 3 = 20.25 for abc; height and ascent
    // are whole pixels.
    QTest::newRow("12") << 12.0f << 14 << 10 << 20.25;
    QTest::newRow("10") << 10.0f << 11 << 8 << 16.875;
    QTest::newRow("16") << 16.0f << 19 << 14 << 27.0;
    QTest::newRow("zero") << 0.0f << 0 << 0 << 0.0;
    // Height and ascent saturate at 2^30 like toPixel, while the width stays an unclamped double.
    QTest::newRow("huge saturates") << 1e30f << 1073741824 << 1073741824 << 9.0 / 16.0 * double(1e30f) * 3;
    // The size is stored as a float, so 9 × 100/72 becomes 12.5 and acts as size 12.5: width 12.5
    // × 27/16.
    QTest::newRow("scaled 9 x 100/72")
        << float(9 * (100.0 / 72.0)) << 14 << 10 << double(float(12.5)) * 27 / 16;
}

void TestDrawing::recordingMetrics() {
    QFETCH(float, size);
    QFETCH(int, height);
    QFETCH(int, ascent);
    QFETCH(double, widthOfAbc);
    RecordingSurface g(100, 50);
    g.setTextSize(size);
    QCOMPARE(g.textHeight(), height);
    QCOMPARE(g.textAscent(), ascent);
    QCOMPARE(g.stringWidth(QStringLiteral("abc")), widthOfAbc);
    // An empty string is 0 wide at every size.
    QCOMPARE(g.stringWidth(QString()), 0.0);
}

void TestDrawing::recordingLog() {
    RecordingSurface g(200, 100);
    QCOMPARE(g.width(), 200);
    QCOMPARE(g.height(), 100);

    // The log truncates coordinates toward zero, as 1.9 to 1 and -3.7 to -3, and line and rect
    // entries end with the pen as width x height.
    g.drawLine(1.9, 2.2, -3.7, 4);
    g.setForeColor(QColor(255, 0, 0));
    g.setPenWidth(2);
    g.setPenHeight(3);
    g.drawRect(10, 20, 30.5, 40.9);
    g.fillRect(0, 0, 5, 5);
    // Colour stays in force until changed, so the fill rect reuses red; a colour with alpha 128 is
    // logged with its alpha first, as #800000ff.
    g.setForeColor(QColor(0, 0, 255, 128));
    g.fillOval(7, 8, 9, 10);
    g.setTextFont(QStringLiteral("Times"));
    g.setTextSize(9.5f);
    g.drawString(QStringLiteral("Alt (m)"), 12.99, 30.01);
    VectorShape text;
    text.kind = VectorShape::Kind::Text;
    text.text = QStringLiteral("up");
    text.rotation = -M_PI / 2;
    // A text shape logs its position and text but not its rotation; the rotation is kept in the
    // recorded call.
    g.drawShape(text, 4.5, 60.2);
    VectorShape arc;
    arc.kind = VectorShape::Kind::Arc;
    g.drawShape(arc, 50, 50);

    const QStringList expected = {
        QStringLiteral("line 1 2 -3 4 #000000 1x1"),
        QStringLiteral("rect 10 20 30 40 #ff0000 2x3"),
        QStringLiteral("fillrect 0 0 5 5 #ff0000"),
        QStringLiteral("filloval 7 8 9 10 #800000ff"),
        QStringLiteral("string 12 30 \"Alt (m)\" #800000ff Times 9.5"),
        QStringLiteral("shape 4 60 text \"up\""),
        QStringLiteral("shape 50 50 arc"),
    };
    QCOMPARE(g.log(), expected);

    // The calls carry the state in force and the shape as drawn.
    const RecordedCall &s = g.calls().at(4);
    // Call 4 is the string: it holds the font, size and pen in force, though its log entry shows
    // no pen.
    QCOMPARE(s.font, QStringLiteral("Times"));
    QCOMPARE(s.size, 9.5f);
    QCOMPARE(s.penWidth, 2);
    QCOMPARE(s.penHeight, 3);
    QCOMPARE(g.calls().at(5).shape.rotation, -M_PI / 2);

    g.clear();
    QVERIFY(g.calls().empty());
}

void TestDrawing::recordingFiltersByOp() {
    RecordingSurface g(10, 10);
    g.drawLine(0, 0, 1, 1);
    g.fillRect(0, 0, 1, 1);
    g.drawLine(2, 2, 3, 3);
    QCOMPARE(g.log(QStringLiteral("line")), QStringList({QStringLiteral("line 0 0 1 1 #000000 1x1"),
                                                         QStringLiteral("line 2 2 3 3 #000000 1x1")}));
    // An op with no recorded calls filters to an empty list.
    QCOMPARE(g.log(QStringLiteral("picture")), QStringList());
}

void TestDrawing::nonFiniteCallsDropped_data() {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<double>>("args");

    // Any NaN or infinite coordinate drops the whole call, so nothing reaches the log.
    QTest::newRow("line NaN start") << "line" << QList<double>{nan, 0, 1, 1};
    QTest::newRow("line infinite end") << "line" << QList<double>{0, 0, 1, -inf};
    QTest::newRow("rect NaN width") << "rect" << QList<double>{0, 0, nan, 1};
    QTest::newRow("fillrect infinite x") << "fillrect" << QList<double>{inf, 0, 1, 1};
    QTest::newRow("filloval NaN height") << "filloval" << QList<double>{0, 0, 1, nan};
    QTest::newRow("string NaN y") << "string" << QList<double>{0, nan};
    QTest::newRow("picture infinite x") << "picture" << QList<double>{inf, 0};
    QTest::newRow("shape NaN x") << "shape" << QList<double>{nan, 0};
    QTest::newRow("shape with NaN end") << "shape-end" << QList<double>{0, 0};
    QTest::newRow("figure with infinite point") << "figure" << QList<double>{0, 0};
}

void TestDrawing::nonFiniteCallsDropped() {
    QFETCH(QString, op);
    QFETCH(QList<double>, args);
    RecordingSurface g(10, 10);
    // A 2x2 vector picture, drawn only in the picture row.
    RecordingPicture pic(2, 2, 0);
    VectorShape shape;
    if (op == u"line")
        g.drawLine(args[0], args[1], args[2], args[3]);
    else if (op == u"rect")
        g.drawRect(args[0], args[1], args[2], args[3]);
    else if (op == u"fillrect")
        g.fillRect(args[0], args[1], args[2], args[3]);
    else if (op == u"filloval")
        g.fillOval(args[0], args[1], args[2], args[3]);
    else if (op == u"string")
        g.drawString(QStringLiteral("x"), args[0], args[1]);
    else if (op == u"picture")
        g.drawPicture(pic, args[0], args[1]);
    else if (op == u"shape")
        g.drawShape(shape, args[0], args[1]);
    else if (op == u"shape-end") {
        // A non-finite end point inside the shape drops it even though the placement is finite.
        shape.x2 = std::nan("");
        g.drawShape(shape, args[0], args[1]);
    } else if (op == u"figure") {
        shape.kind = VectorShape::Kind::Figure;
        // One infinite point among the figure's points is enough to drop the call.
        shape.points = {QPointF(0, 0), QPointF(std::numeric_limits<double>::infinity(), 1)};
        g.drawShape(shape, args[0], args[1]);
    }
    QCOMPARE(g.log(), QStringList());
}

void TestDrawing::drawnPictureKeptInLog() {
    // While this object lives, pictureFactory makes recording pictures.
    ScopedRecordingPictures recording;
    RecordingSurface g(100, 100);
    {
        std::shared_ptr<Picture> pic = pictureFactory().newPicture(30, 20, 0);
        VectorShape line;
        line.x2 = 10;
        pic->shapes.push_back(line);
        // The position is truncated toward zero, 5.5 to 5 and -6.5 to -6; the entry ends with
        // width, height and depth.
        g.drawPicture(*pic, 5.5, -6.5);
    }
    QCOMPARE(g.log(), QStringList{QStringLiteral("picture 5 -6 30 20 0")});
    // The log holds the picture even after its maker let go of it.
    QVERIFY(g.calls().at(0).picture);
    QCOMPARE(g.calls().at(0).picture->shapes.size(), size_t(1));

    // A picture not made by a factory is logged without a reference.
    RecordingPicture local(3, 4, 32);
    g.drawPicture(local, 1, 2);
    QCOMPARE(g.log().last(), QStringLiteral("picture 1 2 3 4 32"));
    // A picture on the stack has no shared owner to keep, so the call's picture pointer is empty.
    QVERIFY(!g.calls().at(1).picture);
}

void TestDrawing::recordingPictureDepths() {
    RecordingPicture raster(30, 20, 32);
    // Depth 32 gives a raster picture with its own recording surface of the picture's size.
    QVERIFY(raster.surface());
    QCOMPARE(raster.surface()->width(), 30);
    QCOMPARE(raster.surface()->height(), 20);
    raster.surface()->drawLine(0, 0, 29, 19);
    QCOMPARE(raster.recorder()->log(), QStringList{QStringLiteral("line 0 0 29 19 #000000 1x1")});

    RecordingPicture vector(30, 20, 0);
    // Depth 0 gives a vector picture with no surface.
    QVERIFY(!vector.surface());
    QCOMPARE(vector.depth(), 0);
}

void TestDrawing::factoryInstallAndRestore() {
    auto isQt = [] {
        // Each check makes a 1x1 picture and tests its dynamic type.
        return dynamic_cast<QtPicture *>(pictureFactory().newPicture(1, 1, 0).get()) != nullptr;
    };
    auto isRecording = [] {
        return dynamic_cast<RecordingPicture *>(pictureFactory().newPicture(1, 1, 0).get()) != nullptr;
    };
    QVERIFY(isQt());
    {
        ScopedRecordingPictures outer;
        QVERIFY(isRecording());
        PictureFactory *outerFactory = &pictureFactory();
        {
            // A nested scope installs a factory of its own and, on leaving, restores the outer
            // one, not the Qt default.
            ScopedRecordingPictures inner;
            QVERIFY(isRecording());
            QVERIFY(&pictureFactory() != outerFactory);
        }
        QCOMPARE(&pictureFactory(), outerFactory);
    }
    // With every scope gone, the Qt factory is back.
    QVERIFY(isQt());

    RecordingPictureFactory mine;
    setPictureFactory(&mine);
    QCOMPARE(&pictureFactory(), static_cast<PictureFactory *>(&mine));
    // Setting nullptr returns to the default Qt factory.
    setPictureFactory(nullptr);
    QVERIFY(isQt());
}

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
