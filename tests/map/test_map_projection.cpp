// The map projection: pixel positions at the default scale and after zooms,
// the visible range that skips outlines, and positions without a finite pixel.
#include "map/map_drawing.h"
#include "map/map_projection.h"

#include <QTest>
#include <cmath>

// Each private slot is one Qt Test case, and each slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestMapProjection : public QObject {
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void positionToPointTakesHeightFirst();
    void visibleRange();
    void outlineSkipping_data();
    void outlineSkipping();
    void rangeWithNoWholeDegreeInside();
    void positionsWithoutFinitePixels_data();
    void positionsWithoutFinitePixels();
    void trackPointKeepsItsOrdinate();
};

void TestMapProjection::positions_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Centre (38.9, -77.0) on a 600 x 400 picture.
    QTest::newRow("centre") << 50000.0 << 38.9 << -77.0 << 300.0 << 200.0;
    // At scale 50,000 a degree of longitude spans 50,000 / 360 = 138.89 pixels, so 0.1 degrees
    // east moves x from 300 to 313.89. The same 0.1 degrees north lifts y by 17.86 pixels, more
    // than x moves, so latitude is stretched on the vertical axis.
    QTest::newRow("north-east") << 50000.0 << 39.0 << -76.9 << 313.888889 << 182.140947;
    QTest::newRow("south-west") << 50000.0 << 38.5 << -77.5 << 230.555556 << 271.186123;
    // The projection does not clip to the picture, so a point 3 degrees west comes back at a
    // negative x.
    QTest::newRow("outside the picture") << 50000.0 << 40.0 << -80.0 << -116.666667 << 2.140135;
    // The centre lands on the picture's middle at every scale; the zoom rows use 50,000 times 1.3,
    // times 1.3 squared and divided by 1.3.
    QTest::newRow("zoomed in, centre stays") << 65000.0 << 38.9 << -77.0 << 300.0 << 200.0;
    QTest::newRow("zoomed in") << 65000.0 << 39.0 << -76.9 << 318.055556 << 176.783231;
    QTest::newRow("zoomed in twice") << 84500.0 << 38.5 << -77.5 << 182.638889 << 320.304547;
    QTest::newRow("zoomed out") << 50000.0 / 1.3 << 39.0 << -76.9 << 310.683761 << 186.262267;
}

void TestMapProjection::positions() {
    QFETCH(double, scale);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, x);
    QFETCH(double, y);
    double px, py;
    // Arguments are centre latitude, centre longitude, scale, width 600 and height 400. The 1e-6
    // tolerance absorbs the rounding of the six-decimal expected values.
    MapProjection(38.9, -77.0, scale, 600, 400).project(lat, lon, px, py);
    QVERIFY2(std::abs(px - x) < 1e-6 && std::abs(py - y) < 1e-6,
             qPrintable(QString::number(px, 'f', 6) + QLatin1Char(' ') + QString::number(py, 'f', 6)));
}

// PositionToPoint takes the height, 400, before the width, 600; with them swapped the centre would
// come out at (200, 300).
void TestMapProjection::positionToPointTakesHeightFirst() {
    MapView view;
    view.centerLat = 38.9;
    view.centerLon = -77.0;
    view.mapScale = 50000;
    double x, y;
    PositionToPoint(view, 38.9, -77.0, x, y, 400, 600);
    QCOMPARE(x, 300.0);
    QCOMPARE(y, 200.0);
}

// At 50,000, 300 pixels either side of -77 is 2.16 degrees, so -79.16 to -74.84, and the range
// keeps the whole degrees inside that, -79 and -75. Latitude likewise ends on the whole degrees 38
// and 40.
void TestMapProjection::visibleRange() {
    const MapVisibleRange r(MapProjection(38.9, -77.0, 50000, 600, 400));
    QCOMPARE(r.lonMin, -79.0);
    QCOMPARE(r.lonMax, -75.0);
    QCOMPARE(r.latMin, 38.0);
    QCOMPARE(r.latMax, 40.0);
}

void TestMapProjection::outlineSkipping_data() {
    QTest::addColumn<double>("minLat");
    QTest::addColumn<double>("maxLat");
    QTest::addColumn<double>("minLon");
    QTest::addColumn<double>("maxLon");
    QTest::addColumn<bool>("shown");
    // The range (-79..-75, 38..40) widened by one degree, with strict tests.
    QTest::newRow("inside") << 38.5 << 39.5 << -78.0 << -76.0 << true;
    // An outline is shown when its box overlaps -80..-74 by 37..41 under strict comparisons: a
    // maxLon of -79.9 passes, but a maxLon of exactly -80 or a minLon of exactly -74 does not.
    QTest::newRow("just west") << 38.5 << 39.5 << -81.0 << -79.9 << true;
    QTest::newRow("west at -80") << 38.5 << 39.5 << -81.0 << -80.0 << false;
    QTest::newRow("east at -74") << 38.5 << 39.5 << -74.0 << -73.0 << false;
    QTest::newRow("south at 37") << 36.0 << 37.0 << -78.0 << -76.0 << false;
    QTest::newRow("north at 41") << 41.0 << 42.0 << -78.0 << -76.0 << false;
    QTest::newRow("just north") << 40.9 << 42.0 << -78.0 << -76.0 << true;
    // A box with its minimum above its maximum, 9999 against -9999, fails every overlap test, so
    // an outline without coordinates is never shown.
    QTest::newRow("no coordinates (seeds)") << 9999.0 << -9999.0 << 9999.0 << -9999.0 << false;
}

void TestMapProjection::outlineSkipping() {
    QFETCH(double, minLat);
    QFETCH(double, maxLat);
    QFETCH(double, minLon);
    QFETCH(double, maxLon);
    QFETCH(bool, shown);
    MapLineObject l;
    l.minLat = minLat;
    l.maxLat = maxLat;
    l.minLon = minLon;
    l.maxLon = maxLon;
    QCOMPARE(MapVisibleRange(MapProjection(38.9, -77.0, 50000, 600, 400)).shows(l), shown);
}

void TestMapProjection::rangeWithNoWholeDegreeInside() {
    // Dragged so far east that every whole longitude lies left of the picture.
    const MapVisibleRange east(MapProjection(38.9, 400.0, 50000, 600, 400));
    // With no whole longitude counted, lonMin keeps the value 999.
    QCOMPARE(east.lonMin, 999.0);
    // A centre beyond the pole gives no finite ordinate at all.
    const MapVisibleRange pole(MapProjection(95.0, -77.0, 50000, 600, 400));
    // latMin 999 above latMax -999 leaves an empty latitude span.
    QCOMPARE(pole.latMin, 999.0);
    QCOMPARE(pole.latMax, -999.0);
    MapLineObject l;
    l.minLat = 38;
    l.maxLat = 39;
    l.minLon = -78;
    l.maxLon = -76;
    // Both empty ranges reject an outline lying well inside the ordinary view.
    QVERIFY(!east.shows(l));
    QVERIFY(!pole.shows(l));
}

void TestMapProjection::positionsWithoutFinitePixels_data() {
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("lat");
    // The first three rows project a point at or past a pole; the last two put the centre itself
    // there. In every row x stays finite while y does not.
    QTest::newRow("south pole") << 38.9 << -90.0;
    QTest::newRow("north pole") << 38.9 << 90.0;
    QTest::newRow("beyond the pole") << 38.9 << 91.0;
    QTest::newRow("centre at the pole") << 90.0 << 38.9;
    QTest::newRow("centre beyond the pole") << -100.0 << 38.9;
}

void TestMapProjection::positionsWithoutFinitePixels() {
    QFETCH(double, centerLat);
    QFETCH(double, lat);
    double x, y;
    MapProjection(centerLat, -77.0, 50000, 600, 400).project(lat, -77.0, x, y);
    QVERIFY(std::isfinite(x));
    QVERIFY(!std::isfinite(y));
}

// A track point projects to the very bits of its latitude and longitude, from
// the ordinate it keeps; a latitude changed afterwards is worked out again.
void TestMapProjection::trackPointKeepsItsOrdinate() {
    const MapProjection p(38.9, -77.0, 50000, 1072, 492);
    MapPointClass point;
    // 39.25 comes twice so that the second projection reuses the kept ordinate; the change to
    // -12.5 afterwards must force it to be worked out again.
    for (const double lat : {39.25, 39.25, -12.5, 0.0, 90.0, 39.25}) {
        point.latitude = lat;
        point.longitude = -76.5;
        double x, y, ex, ey;
        p.project(point, x, y);
        p.project(lat, -76.5, ex, ey);
        QCOMPARE(x, ex);
        // NaN never equals itself, so two NaN ordinates count as a match here.
        QVERIFY2(y == ey || (std::isnan(y) && std::isnan(ey)), qPrintable(QString::number(lat)));
        // After each projection the point records the latitude that its kept ordinate belongs to.
        QVERIFY(point.mercatorLatitude == lat);
    }
}

QTEST_GUILESS_MAIN(TestMapProjection)
#include "test_map_projection.moc"
