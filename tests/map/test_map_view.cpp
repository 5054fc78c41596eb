// Map interaction: dragging pans, the zoom commands scale about the centre, and
// the hover read-out names the nearest track point within 6 pixels.
#include "map/map_view.h"

#include <QTest>
#include <cmath>

class TestMapView : public QObject {
    Q_OBJECT
private slots:
    void drag_data();
    void drag();
    void dragStepsAddUp();
    void zoom();
    void hitTest_data();
    void hitTest();
    void readout_data();
    void readout();
    void hoverTitle();
};

namespace {

// This view has scale 50,000, as drag confirms after moving it.
MapView washington() {
    return homeMapView(38.9, -77.0);
}

// Fills only the fields that the hit test and the read-out use; by default the frame and height
// are zero and the time text is null.
MapPointPtr point(double lat, double lon, int64_t frame = 0, double height = 0,
                  const QString &time = QString()) {
    auto p = std::make_shared<MapPointClass>();
    p->latitude = lat;
    p->longitude = lon;
    p->frame = frame;
    p->height = height;
    p->timestampString = time;
    return p;
}

} // namespace

void TestMapView::drag_data() {
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("fromY");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("toY");
    QTest::addColumn<double>("dLon");
    QTest::addColumn<double>("dLat");
    // At scale 50,000 a pixel is 0.0072 degrees both ways.
    QTest::newRow("100 px left raises the longitude") << 300 << 200 << 200 << 200 << 0.72 << 0.0;
    // The map follows the pointer: moving it left moves the centre east, and moving it down moves
    // the centre north.
    QTest::newRow("100 px down raises the latitude") << 300 << 200 << 300 << 300 << 0.0 << 0.72;
    // 25 pixels right gives -25 x 0.0072 = -0.18 longitude, and 10 pixels up gives -0.072
    // latitude; a drag changes latitude by the same amount for every pixel.
    QTest::newRow("up and right") << 10 << 50 << 35 << 40 << -0.18 << -0.072;
    QTest::newRow("no move") << 7 << 7 << 7 << 7 << 0.0 << 0.0;
}

void TestMapView::drag() {
    QFETCH(int, fromX);
    QFETCH(int, fromY);
    QFETCH(int, toX);
    QFETCH(int, toY);
    QFETCH(double, dLon);
    QFETCH(double, dLat);
    MapView v = washington();
    // The press is accepted and stored as the drag's last position.
    QVERIFY(v.mouseDown(fromX, fromY));
    QCOMPARE(v.lastDragX, int64_t(fromX));
    QCOMPARE(v.lastDragY, int64_t(fromY));
    v.mouseDrag(toX, toY);
    QVERIFY(std::abs(v.centerLon - (-77.0 + dLon)) < 1e-12);
    QVERIFY(std::abs(v.centerLat - (38.9 + dLat)) < 1e-12);
    // Each drag step replaces the last position, so the next step is measured from here.
    QCOMPARE(v.lastDragX, int64_t(toX));
    QCOMPARE(v.lastDragY, int64_t(toY));
    QCOMPARE(v.mapScale, 50000.0);
}

void TestMapView::dragStepsAddUp() {
    // Each step moves from the last step's position, and nothing limits the
    // centre: it can pass the pole.
    MapView v = washington();
    v.mouseDown(0, 0);
    for (int y = 1000; y <= 8000; y += 1000)
        v.mouseDrag(0, y);
    // Eight steps of 1000 pixels add 8000 x 0.0072 = 57.6 degrees, which puts the centre at 96.5.
    QVERIFY(std::abs(v.centerLat - (38.9 + 8000 * 0.0072)) < 1e-9);
    QVERIFY(v.centerLat > 90);
    QCOMPARE(v.centerLon, -77.0);
}

void TestMapView::zoom() {
    MapView v = washington();
    // Zooming in multiplies the scale by 1.3 and zooming out divides by it, so a second zoom out
    // gives 50,000 / 1.3 = 38,461.538; the centre never moves.
    v.zoomIn();
    QCOMPARE(v.mapScale, 65000.0);
    v.zoomOut();
    QCOMPARE(v.mapScale, 50000.0);
    v.zoomOut();
    QVERIFY(std::abs(v.mapScale - 38461.538461538) < 1e-6);
    QCOMPARE(v.centerLat, 38.9);
    QCOMPARE(v.centerLon, -77.0);
}

void TestMapView::hitTest_data() {
    // Scale 36,000 puts 100 pixels on a degree of longitude, so that the
    // distances below are exact. The view is centred on (45, 0); the pointer
    // sits on the row of latitude 45, dx pixels right of the centre.
    QTest::addColumn<QList<QPointF>>("points"); // (longitude, latitude)
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("expected");
    QTest::newRow("exactly on a point") << QList<QPointF>{{0, 45}} << 0.0 << 0;
    // 0.0625 degrees is 6.25 pixels. With the pointer 0.25 pixels right the gap is exactly 6.0 and
    // misses, while 0.26 leaves 5.99 and hits, so the reach is strictly under 6 pixels.
    QTest::newRow("6 px away is not hit") << QList<QPointF>{{0.0625, 45}} << 0.25 << -1;
    QTest::newRow("5.99 px away is hit") << QList<QPointF>{{0.0625, 45}} << 0.26 << 0;
    // The gaps are 3 pixels, 1 pixel, and more than 2 pixels for the point 0.02 degrees north, so
    // index 1 is nearest.
    QTest::newRow("the nearest wins") << QList<QPointF>{{0.03, 45}, {-0.01, 45}, {0, 45.02}} << 0.0 << 1;
    // The points at 3.125 pixels either side tie exactly, since 0.03125 is exact in binary, and
    // the earlier index 1 wins over index 2.
    QTest::newRow("a tie goes to the earlier point")
        << QList<QPointF>{{0.05, 45}, {0.03125, 45}, {-0.03125, 45}} << 0.0 << 1;
    // The pointer, 5 pixels right, sits about a pixel below both copies, and the first copy, index
    // 0, is returned.
    QTest::newRow("one position twice gives the first")
        << QList<QPointF>{{0.05, 45.01}, {0.05, 45.01}} << 5.0 << 0;
    // With nothing to hit the result is -1.
    QTest::newRow("empty track") << QList<QPointF>{} << 0.0 << -1;
}

void TestMapView::hitTest() {
    QFETCH(QList<QPointF>, points);
    QFETCH(double, dx);
    QFETCH(int, expected);
    MapView v = homeMapView(45, 0);
    v.mapScale = 36000;
    const MapProjection proj = v.projection(600, 400);
    double x, y;
    proj.project(45, 0, x, y);
    // This checks that the centre falls exactly on column 300, so dx is measured from it.
    QCOMPARE(x, 300.0);
    std::vector<MapPointPtr> track;
    for (const QPointF &q : points)
        track.push_back(point(q.y(), q.x()));
    QCOMPARE(FindMessageClosestToXY(proj, track, x + dx, y), int64_t(expected));
}

void TestMapView::readout_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("expected");
    // The read-out joins time, frame, latitude and longitude with single spaces and puts two
    // spaces before the height. Numbers print in their shortest form, so 40.0 shows as 40, and an
    // empty time leaves a leading space.
    QTest::newRow("fractions") << "12:34:56" << qint64(1234) << 38.95 << -77.125 << 10500.5
                               << "12:34:56 1234 38.95 -77.125  10500.5";
    QTest::newRow("whole numbers") << "00:00:01" << qint64(0) << 40.0 << -80.0 << 0.0
                                   << "00:00:01 0 40 -80  0";
    QTest::newRow("empty time text") << "" << qint64(7) << 0.1 << 0.2 << 35000.0 << " 7 0.1 0.2  35000";
}

void TestMapView::readout() {
    QFETCH(QString, time);
    QFETCH(qint64, frame);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, height);
    QFETCH(QString, expected);
    QCOMPARE(mapReadout(*point(lat, lon, frame, height, time)), expected);
}

void TestMapView::hoverTitle() {
    const MapView v = washington();
    const MapProjection proj = v.projection(600, 400);
    // The first point sits on the view centre, at (300, 200).
    std::vector<MapPointPtr> track{point(38.9, -77.0, 5, 100, QStringLiteral("10:00:00")),
                                   point(39.0, -76.9, 6, 200, QStringLiteral("10:00:01"))};
    // (39.0, -76.9) projects to about (313.9, 182.1).
    QCOMPARE(mapHoverTitle(proj, track, 314, 182).value_or(QString()),
             QStringLiteral("10:00:01 6 39 -76.9  200"));
    // (302, 203) lies sqrt(4 + 9), about 3.6 pixels, from the first point, which falls within
    // reach.
    QCOMPARE(mapHoverTitle(proj, track, 302, 203).value_or(QString()),
             QStringLiteral("10:00:00 5 38.9 -77  100"));
    // Empty map: no title, so the window keeps the last read-out.
    QVERIFY(!mapHoverTitle(proj, track, 100, 100).has_value());
    // An empty track gives no title either.
    QVERIFY(!mapHoverTitle(proj, {}, 300, 200).has_value());
    // Leaving the map always gives this same fixed title.
    QCOMPARE(mapExitTitle(), QStringLiteral("Tolvane"));
}

QTEST_GUILESS_MAIN(TestMapView)
#include "test_map_view.moc"
