// The map picture, recorded: layer order, colours and pens, outline skipping,
// dots, frame and icon placement; positions without finite pixels and far
// segments; pixels of the Qt picture; the icon accessor; great-circle distance.
#include "draw/qt_drawing.h"
#include "map/map_drawing.h"
#include "map/map_icons.h"
#include "map/map_outlines.h"
#include "map/map_resources.h"
#include "tests/support/recording_drawing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

class TestMapDrawing : public QObject {
    Q_OBJECT
private slots:
    void layersInOrder();
    void skippedOutlines();
    void truncationTowardZero();
    void parsedOutlinesDrawAsBuiltOnes_data();
    void parsedOutlinesDrawAsBuiltOnes();
    void outlineRepeatsOnOnePixelAreDrawnOnce();
    void dotsPiledOnOneSpotShowDarker();
    void icons_data();
    void icons();
    void positionsWithoutFinitePixelsAreLeftOut();
    void farSegmentsAreClippedOrSkipped();
    void farDotsAndIconsAreLeftOut();
    void qtPicture();
    void iconAccessorRetriesUntilOpened();
    void positionMarks();
    void greatCircle_data();
    void greatCircle();
};

namespace {

MapLinePtr polyline(std::initializer_list<std::pair<double, double>> latLon) {
    auto l = std::make_shared<MapLineObject>();
    for (const auto &[lat, lon] : latLon) {
        l->lat.push_back(lat);
        l->lon.push_back(lon);
        l->numCoord += 1;
        l->minLat = std::min(l->minLat, lat);
        l->maxLat = std::max(l->maxLat, lat);
        l->minLon = std::min(l->minLon, lon);
        l->maxLon = std::max(l->maxLon, lon);
    }
    return l;
}

MapPointPtr trackPoint(double lat, double lon) {
    auto p = std::make_shared<MapPointClass>();
    p->latitude = lat;
    p->longitude = lon;
    return p;
}

std::shared_ptr<const Picture> icon(int w, int h) {
    return std::make_shared<RecordingPicture>(w, h, 32);
}

// Centre (38.9, -77.0) at scale 50,000; home at the centre.
MapScene washingtonScene() {
    MapScene s;
    s.view = homeMapView(38.9, -77.0);
    s.homeLat = 38.9;
    s.homeLon = -77.0;
    return s;
}

QStringList drawn(const MapScene &scene, int w = 600, int h = 400, const QString &op = QString()) {
    std::shared_ptr<Picture> pic = DrawMap(scene, w, h);
    auto *rec = dynamic_cast<RecordingPicture *>(pic.get());
    if (!rec || pic->width() != w || pic->height() != h || pic->depth() != 32)
        return {QStringLiteral("not a recording picture of the asked size")};
    return rec->recorder()->log(op);
}

} // namespace

void TestMapDrawing::layersInOrder() {
    ScopedRecordingPictures recording;
    MapScene s = washingtonScene();
    // (39.0, -76.9) projects to (313.889, 182.141), (38.5, -77.5) to (230.556, 271.186).
    const MapLineList counties{polyline({{39.0, -76.9}, {38.5, -77.5}})};
    const MapLineList states{polyline({{38.9, -77.0}})};
    const std::vector<MapPointPtr> track{trackPoint(39.0, -76.9), trackPoint(38.5, -77.5)};
    s.countyLines = &counties;
    s.stateLines = &states;
    s.track = track;
    s.houseIcon = icon(20, 16);
    const QStringList expected{
        // Each polyline begins with a zero-length line at its first point and
        // draws each later point back to the one before it.
        "line 313 182 313 182 #646464 1x1",
        "line 230 271 313 182 #646464 1x1",
        "line 300 200 300 200 #0000ff 2x2",
        // Dots: 3 x 3 with the corner 2 pixels up and left of the point.
        "filloval 311 180 3 3 #ff0000",
        "filloval 228 269 3 3 #ff0000",
        "rect 0 0 600 400 #000000 2x2",
        // The house centred on home: (300 - 10, 200 - 8).
        "picture 290 192 20 16 32",
    };
    QCOMPARE(drawn(s), expected);
}

void TestMapDrawing::skippedOutlines() {
    ScopedRecordingPictures recording;
    MapScene s = washingtonScene();
    // The visible range is -79..-75 and 38..40, widened by a degree.
    const MapLineList counties{polyline({{39.0, -81.0}, {39.5, -80.0}}), std::make_shared<MapLineObject>(),
                               polyline({{41.0, -77.0}, {42.0, -76.0}}), polyline({{39.0, -74.0}})};
    const MapLineList states{polyline({{36.0, -77.0}, {37.0, -77.0}}),
                             polyline({{38.95, -79.99}, {38.95, -77.0}})};
    s.countyLines = &counties;
    s.stateLines = &states;
    // The last state polyline passes the range test; its zero-length first
    // line lies outside the picture and is left out.
    QCOMPARE(drawn(s, 600, 400, QStringLiteral("line")), QStringList{"line 300 191 -115 191 #0000ff 2x2"});
}

void TestMapDrawing::truncationTowardZero() {
    ScopedRecordingPictures recording;
    // 100 pixels per degree around (45, 0): longitude -2.985 lies at x = 1.5,
    // so the dot's corner is at -0.5, drawn at 0; -3.007 lies at x = -0.7.
    MapScene s;
    s.view = homeMapView(45, 0);
    s.view.mapScale = 36000;
    s.homeLat = 45;
    const MapLineList states{polyline({{45, -3.007}, {45, -2.985}})};
    const std::vector<MapPointPtr> track{trackPoint(45, -2.985)};
    s.stateLines = &states;
    s.track = track;
    const QStringList log = drawn(s);
    QCOMPARE(log.value(0).section(QLatin1Char(' '), 0, 1), QStringLiteral("line 0"));
    QCOMPARE(log.value(1).section(QLatin1Char(' '), 0, 3), QStringLiteral("line 1 200 0"));
    QCOMPARE(log.value(2).section(QLatin1Char(' '), 0, 2), QStringLiteral("filloval 0 198"));
}

void TestMapDrawing::parsedOutlinesDrawAsBuiltOnes_data() {
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("centerLon");
    QTest::addColumn<double>("mapScale");
    QTest::addColumn<int>("lines");

    // The outline runs from -77.5 to -76.9 degrees of longitude. At scale
    // 36,000 a degree is 100 pixels and the picture 600 wide, so a centre at
    // -74.465 puts its west end at x = -3.5, in the margin left of the picture,
    // one at -74.4 at x = -10, beyond it, and one at -73.85 its east end at -5.
    QTest::newRow("reaching far past the picture") << 38.9 << -77.0 << 5e6 << 2;
    QTest::newRow("wholly inside") << 38.9 << -77.0 << 36000.0 << 3;
    QTest::newRow("in the margin") << 38.9 << -74.465 << 36000.0 << 3;
    QTest::newRow("one end beyond the margin") << 38.9 << -74.4 << 36000.0 << 3;
    QTest::newRow("wholly beyond the margin") << 38.9 << -73.85 << 36000.0 << 0;
    QTest::newRow("all on one pixel") << 30.0 << -80.0 << 10.0 << 1;
}

void TestMapDrawing::parsedOutlinesDrawAsBuiltOnes() {
    // The parser works out each point's Mercator ordinate and their bounds
    // ahead; drawing from those, whether the outline lies inside the picture
    // or not, gives the very lines of projecting each latitude.
    QFETCH(double, centerLat);
    QFETCH(double, centerLon);
    QFETCH(double, mapScale);
    QFETCH(int, lines);
    ScopedRecordingPictures recording;
    MapOutlineParser parser;
    MapLineList parsed;
    parser.parse(u"START\r-76.9 39.0\r-77.5 38.5\r-77.013 38.9071\rEND\r", parsed);
    QCOMPARE(parsed.at(0)->mercator.size(), size_t(3));
    const MapLineList built{polyline({{39.0, -76.9}, {38.5, -77.5}, {38.9071, -77.013}})};
    QVERIFY(built.at(0)->mercator.empty());
    MapScene a = washingtonScene();
    a.view.centerLat = centerLat;
    a.view.centerLon = centerLon;
    a.view.mapScale = mapScale;
    MapScene b = a;
    a.stateLines = &parsed;
    b.stateLines = &built;
    const QStringList log = drawn(a, 600, 400, QStringLiteral("line"));
    QCOMPARE(log.size(), lines);
    QCOMPARE(log, drawn(b, 600, 400, QStringLiteral("line")));
}

void TestMapDrawing::outlineRepeatsOnOnePixelAreDrawnOnce() {
    ScopedRecordingPictures recording;
    // 100 pixels per degree around (45, 0): 0.001 degrees is a tenth of a pixel.
    MapScene s;
    s.view = homeMapView(45, 0);
    s.view.mapScale = 36000;
    s.homeLat = 45;
    const MapLineList counties{polyline({{45, 0}, {45, 0.001}, {45, 0.002}, {45, 0.05}})};
    const std::vector<MapPointPtr> track{trackPoint(45, 0), trackPoint(45, 0.001), trackPoint(45, 0.05),
                                         trackPoint(45, 0)};
    s.countyLines = &counties;
    s.track = track;
    // An outline line back to the very pixel of the point before adds nothing;
    // every track point gets its dot, also one on the spot of the dot before.
    QCOMPARE(drawn(s), (QStringList{"line 300 200 300 200 #646464 1x1", "line 305 200 300 200 #646464 1x1",
                                    "filloval 298 198 3 3 #ff0000", "filloval 298 198 3 3 #ff0000",
                                    "filloval 303 198 3 3 #ff0000", "filloval 298 198 3 3 #ff0000",
                                    "rect 0 0 600 400 #000000 2x2"}));
}

void TestMapDrawing::dotsPiledOnOneSpotShowDarker() {
    // The ovals are antialiased: a balloon waiting on the ground sends many
    // frames from one spot, and their dots together cover the dot's edge pixels
    // more than a single dot does.
    MapScene s;
    s.view = homeMapView(0, 0);
    s.view.mapScale = 36000; // 100 pixels per degree
    s.homeLat = 1;           // off the picture
    const std::vector<MapPointPtr> one{trackPoint(0, 0)};
    const std::vector<MapPointPtr> piled{trackPoint(0, 0), trackPoint(0, 0.001), trackPoint(-0.001, 0),
                                         trackPoint(0, 0)};
    const auto edgeAlphas = [&](MapTrack track) {
        s.track = track;
        std::shared_ptr<Picture> pic = DrawMap(s, 40, 30);
        const QImage img = dynamic_cast<QtPicture &>(*pic).toImage();
        // The dot of the centre (20, 15) covers 18..20 x 13..15.
        QList<int> alphas;
        for (const QPoint &p : {QPoint(18, 13), QPoint(20, 13), QPoint(18, 15), QPoint(20, 15)})
            alphas << qAlpha(img.pixel(p));
        return alphas;
    };
    const QList<int> single = edgeAlphas(one);
    const QList<int> pile = edgeAlphas(piled);
    for (int i = 0; i < single.size(); ++i) {
        QVERIFY2(single[i] > 0 && single[i] < 255, qPrintable(QString::number(single[i])));
        QVERIFY2(pile[i] > single[i], qPrintable(QString::number(pile[i])));
    }
}

void TestMapDrawing::icons_data() {
    QTest::addColumn<QList<double>>("positions"); // launch, burst, landing, home as lat, lon
    QTest::addColumn<QStringList>("expected");
    // Centred on (0, 0). Icons: launch 11 x 11, burst 12 x 10, landing 9 x 9, house 20 x 16.
    QTest::newRow("nothing found, home at (0, 0)")
        << QList<double>{0, 0, 0, 0, 0, 0, 0, 0} << QStringList{"picture 290 192 20 16 32"};
    QTest::newRow("a latitude of 0 means not found")
        << QList<double>{0, 0.01, 0.01, 0, 0, 0, 0, 0} << QStringList{"picture 290 192 20 16 32"};
    QTest::newRow("all found") << QList<double>{0.01, 0.01, 0.02, -0.01, -0.01, 0.03, 0, 0}
                               << QStringList{"picture 295 193 11 11 32", "picture 293 192 12 10 32",
                                              "picture 298 196 9 9 32", "picture 290 192 20 16 32"};
    QTest::newRow("coinciding: landing over burst over launch")
        << QList<double>{0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0, 0}
        << QStringList{"picture 295 193 11 11 32", "picture 295 193 12 10 32", "picture 296 194 9 9 32",
                       "picture 290 192 20 16 32"};
}

void TestMapDrawing::icons() {
    QFETCH(QList<double>, positions);
    QFETCH(QStringList, expected);
    ScopedRecordingPictures recording;
    MapScene s;
    s.view = homeMapView(0, 0);
    s.view.mapScale = 36000; // 100 pixels per degree
    s.launchLat = positions[0];
    s.launchLon = positions[1];
    s.burstLat = positions[2];
    s.burstLon = positions[3];
    s.landingLat = positions[4];
    s.landingLon = positions[5];
    s.homeLat = positions[6];
    s.homeLon = positions[7];
    s.launchIcon = icon(11, 11);
    s.burstIcon = icon(12, 10);
    s.landingIcon = icon(9, 9);
    s.houseIcon = icon(20, 16);
    QCOMPARE(drawn(s, 600, 400, QStringLiteral("picture")), expected);
}

void TestMapDrawing::positionsWithoutFinitePixelsAreLeftOut() {
    ScopedRecordingPictures recording;
    // A pole inside a polyline: only the segments that touch it are left out.
    MapScene s = washingtonScene();
    const MapLineList states{polyline({{38.9, -77.0}, {90.0, -77.0}, {39.0, -76.9}, {38.5, -77.5}})};
    const std::vector<MapPointPtr> track{trackPoint(-90, -77), trackPoint(38.9, -77.0)};
    s.stateLines = &states;
    s.track = track;
    s.launchLat = 90;
    s.launchLon = -77;
    s.launchIcon = icon(11, 11);
    s.houseIcon = icon(20, 16);
    QCOMPARE(drawn(s), (QStringList{"line 300 200 300 200 #0000ff 2x2", "line 230 271 313 182 #0000ff 2x2",
                                    "filloval 298 198 3 3 #ff0000", "rect 0 0 600 400 #000000 2x2",
                                    "picture 290 192 20 16 32"}));

    // A centre dragged past the pole leaves nothing but the frame.
    for (double lat : {90.0, 95.0, -90.0, -120.0}) {
        MapScene p = s;
        p.view.centerLat = lat;
        const MapLineList counties{polyline({{38.9, -77.0}, {39.0, -76.9}})};
        p.countyLines = &counties;
        QCOMPARE(drawn(p), QStringList{"rect 0 0 600 400 #000000 2x2"});
    }
}

void TestMapDrawing::farSegmentsAreClippedOrSkipped() {
    ScopedRecordingPictures recording;
    // At a huge scale a degree is billions of pixels wide. On a 601 x 401
    // picture the centre is (300.5, 200.5).
    MapScene s = washingtonScene();
    s.view.mapScale = 1e12;
    const MapLineList states{
        polyline({{38.9, -77.0}, {38.9, -76.0}}),        // from the centre far east: clipped
        polyline({{38.9, -78.0}, {38.9, -76.0}}),        // far west to far east: clipped at both ends
        polyline({{38.9, -76.0}, {38.9, -75.0}}),        // wholly east: skipped
        polyline({{38.9000001, -77.0}, {38.9, -77.0}})}; // 357 px long, near: drawn from its own ends
    s.stateLines = &states;
    const QStringList log = drawn(s, 601, 401, QStringLiteral("line"));
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0], QStringLiteral("line 300 200 300 200 #0000ff 2x2"));
    // The clipped ends lie on the picture's edge widened by 4 pixels.
    QVERIFY2(QRegularExpression(QStringLiteral("^line 60[45] 200 300 200 ")).match(log[1]).hasMatch(),
             qPrintable(log[1]));
    QVERIFY2(QRegularExpression(QStringLiteral("^line 60[45] 200 -[34] 200 ")).match(log[2]).hasMatch(),
             qPrintable(log[2]));
    // Its first point lies above the picture, so only the line back to it shows.
    QCOMPARE(log[3], QStringLiteral("line 300 200 300 -156 #0000ff 2x2"));
}

void TestMapDrawing::farDotsAndIconsAreLeftOut() {
    ScopedRecordingPictures recording;
    MapScene s = washingtonScene();
    s.view.mapScale = 1e12;
    const std::vector<MapPointPtr> track{trackPoint(38.9, -76.0), trackPoint(38.9, -77.0),
                                         trackPoint(20, -77)};
    s.track = track;
    s.landingLat = 38.9;
    s.landingLon = -70.0;
    s.landingIcon = icon(9, 9);
    s.houseIcon = icon(20, 16);
    QCOMPARE(drawn(s, 601, 401), (QStringList{"filloval 298 198 3 3 #ff0000", "rect 0 0 601 401 #000000 2x2",
                                              "picture 290 192 20 16 32"}));
}

void TestMapDrawing::qtPicture() {
    // The Qt picture starts transparent: the map paints no background.
    MapScene s = washingtonScene();
    s.view.mapScale = 36000; // 100 pixels per degree
    s.view.centerLat = 0;
    s.view.centerLon = 0;
    s.homeLat = 0.3; // off the picture
    const MapLineList states{polyline({{0, -0.1}, {0, 0.1}})};
    const std::vector<MapPointPtr> track{trackPoint(0.05, 0.05)};
    s.stateLines = &states;
    s.track = track;
    std::shared_ptr<Picture> pic = DrawMap(s, 40, 30);
    auto *qt = dynamic_cast<QtPicture *>(pic.get());
    QVERIFY(qt);
    const QImage img = qt->toImage();
    QCOMPARE(img.size(), QSize(40, 30));
    QCOMPARE(qAlpha(img.pixel(5, 5)), 0);
    QCOMPARE(img.pixelColor(0, 0), QColor(0, 0, 0));
    QCOMPARE(img.pixelColor(1, 1), QColor(0, 0, 0));
    QCOMPARE(img.pixelColor(39, 29), QColor(0, 0, 0));
    QCOMPARE(qAlpha(img.pixel(2, 2)), 0);
    QCOMPARE(img.pixelColor(15, 15), QColor(0, 0, 255));
    QCOMPARE(img.pixelColor(24, 8), QColor(255, 0, 0));
}

void TestMapDrawing::iconAccessorRetriesUntilOpened() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setMapResourcesFolder(dir.path());
    MapIcon house(QStringLiteral("house"));
    QVERIFY(!house.picture());
    const QString target = dir.filePath(QStringLiteral("house.png"));
    QVERIFY(QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/house.png"), target));
    const std::shared_ptr<const Picture> opened = house.picture();
    QVERIFY(opened);
    QCOMPARE(opened->depth(), 32);
    // The icons are odd-sized so that a centre pixel exists, and that pixel is drawn.
    QCOMPARE(opened->width() % 2, 1);
    QCOMPARE(opened->height() % 2, 1);
    const QImage &img = dynamic_cast<const QtPicture &>(*opened).image();
    QVERIFY(qAlpha(img.pixel(img.width() / 2, img.height() / 2)) > 0);
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    QVERIFY(QFile::remove(target));
    QCOMPARE(house.picture(), opened);
    setMapResourcesFolder(QString());

    // The shipped icons all open.
    for (const char *name : {"launch1", "burst1", "landing1", "house"}) {
        setMapResourcesFolder(QStringLiteral(TOLVANE_SOURCE_DIR "/resources"));
        QVERIFY2(openResourcePicture(QLatin1String(name)), name);
    }
    setMapResourcesFolder(QString());
}

void TestMapDrawing::positionMarks() {
    // The marks that no command draws: centred ovals, and a line from the second
    // position to the first; each leaves the foreground red.
    MapView v = homeMapView(38.9, -77.0);
    RecordingSurface g(600, 400);
    DrawLatLonCircle(g, v, 38.9, -77.0);
    DrawSmallLatLonCircle(g, v, 39.0, -76.9);
    DrawToSmallLatLonCircle(g, v, 39.0, -76.9, 38.5, -77.5);
    DrawLatLonCircle(g, v, 90, -77.0);
    QCOMPARE(g.log(), (QStringList{"filloval 295 195 11 11 #ff0000", "filloval 312 181 3 3 #ff0000",
                                   "line 230 271 313 182 #ff0000 1x1", "filloval 312 181 3 3 #ff0000"}));
    QCOMPARE(g.foreColor(), QColor(255, 0, 0));
}

void TestMapDrawing::greatCircle_data() {
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("km");
    QTest::addColumn<double>("azimuth");
    QTest::newRow("a degree along the equator") << 0.0 << 0.0 << 0.0 << 1.0 << 111.198417 << 270.0;
    QTest::newRow("a degree north") << 38.9 << -77.0 << 39.9 << -77.0 << 111.198417 << 180.0;
    QTest::newRow("a degree south") << 39.9 << -77.0 << 38.9 << -77.0 << 111.198417 << 360.0;
    QTest::newRow("a degree east at 38.9") << 38.9 << -77.0 << 38.9 << -76.0 << 86.538973 << 270.313986;
    QTest::newRow("antipodes") << 0.0 << 0.0 << 0.0 << 180.0 << 20015.715115 << 270.0;
    // Rounding puts the cosine of these zero angles just above 1.
    QTest::newRow("one point at 2.5") << 2.5 << 0.0 << 2.5 << 0.0 << 0.0 << 270.0;
    QTest::newRow("one point at -82") << -82.0 << 10.0 << -82.0 << 10.0 << 0.0 << 270.0;
}

void TestMapDrawing::greatCircle() {
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, km);
    QFETCH(double, azimuth);
    double az = -1;
    const double d = GreatCircle(lat1, lon1, lat2, lon2, az);
    QVERIFY2(std::abs(d - km) < 1e-5, qPrintable(QString::number(d, 'f', 9)));
    QVERIFY2(std::abs(az - azimuth) < 1e-5, qPrintable(QString::number(az, 'f', 9)));
}

QTEST_MAIN(TestMapDrawing)
#include "test_map_drawing.moc"
