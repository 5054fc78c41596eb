// Outline resources: the parser's rules on the edges of the format, the
// read-once resource text, and the outlines shipped in Resources.
#include "map/map_outlines.h"
#include "map/map_projection.h"
#include "map/map_resources.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

class TestMapOutlines : public QObject {
    Q_OBJECT
private slots:
    void parser_data();
    void parser();
    void resourceTextIsReadOnce();
    void resourceTextKeepsCarriageReturns();
    void shippedOutlines();
    void ordinateBounds_data();
    void ordinateBounds();
};

namespace {

// Ten significant digits in 'g' form print the parsed values as written: 38.25 stays "38.25",
// -77.0 prints "-77" and the seeds print "9999".
QString num(double v) {
    return QString::number(v, 'g', 10);
}

// Describes both lists, naming each distinct polyline #0, #1... in order of
// first appearance so that shared polylines show: e.g.
// "states: #0[2: 38.25,-77.5 38.5,-77 | lat 38.25..38.5 lon -77.5..-77]".
QString describe(const MapLineList &states, const MapLineList &counties, const MapLinePtr &current) {
    // Keyed by object address, so a polyline held twice, in one list or in both, maps to one id.
    std::map<const MapLineObject *, int> ids;
    const auto one = [&](const MapLinePtr &l) {
        // The id is the map's size before this insert: the first polyline seen gets 0, the next
        // new one 1. On a repeat, emplace keeps the old entry and reports it as not fresh.
        const auto [it, fresh] = ids.emplace(l.get(), static_cast<int>(ids.size()));
        QString s = QLatin1Char('#') + QString::number(it->second);
        // A polyline already described shows only as its bare id, which makes a shared polyline
        // visible as "#0" in the output.
        if (!fresh)
            return s;
        // The stored count comes first and is printed apart from the pairs, so a count that
        // disagrees with the stored coordinates shows. The pairs loop follows lat's length and
        // reads lon at the same index.
        s += QLatin1Char('[') + QString::number(l->numCoord) + QLatin1Char(':');
        for (size_t i = 0; i < l->lat.size(); ++i)
            s += QLatin1Char(' ') + num(l->lat[i]) + QLatin1Char(',') + num(l->lon[i]);
        // A polyline that never got a coordinate keeps its seed bounds, lat 9999..-9999, so those
        // seeds show up here.
        s += QStringLiteral(" | lat ") + num(l->minLat) + QStringLiteral("..") + num(l->maxLat) +
             QStringLiteral(" lon ") + num(l->minLon) + QStringLiteral("..") + num(l->maxLon) +
             QLatin1Char(']');
        return s;
    };
    const auto list = [&](const MapLineList &lines) {
        QStringList parts;
        for (const MapLinePtr &l : lines)
            parts << one(l);
        return parts.join(QLatin1Char(' '));
    };
    QString out = QStringLiteral("states: ") + list(states);
    out += QStringLiteral("; counties: ") + list(counties);
    // The current polyline may be in neither list, when no END with its carriage return followed
    // it. It is then described in full; when the lists already showed it, only its id appears.
    out += QStringLiteral("; current: ") + (current ? one(current) : QStringLiteral("none"));
    return out;
}

} // namespace

void TestMapOutlines::parser_data() {
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("countyText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one polyline") << "START\r-77.5 38.25\r-77.0 38.5\rEND\r"
                                  << ""
                                  << "states: #0[2: 38.25,-77.5 38.5,-77 | lat 38.25..38.5 lon -77.5..-77]; "
                                     "counties: ; current: #0";
    QTest::newRow("missing final carriage return") << "START\r-77.5 38.25\r-77.0 38.5\rEND"
                                                   << ""
                                                   << "states: ; counties: ; current: #0[2: 38.25,-77.5 "
                                                      "38.5,-77 | lat 38.25..38.5 lon -77.5..-77]";
    QTest::newRow("START then END keeps the seeds")
        << "START\rEND\r"
        << ""
        << "states: #0[0: | lat 9999..-9999 lon 9999..-9999]; counties: ; current: #0";
    // A bare carriage return and "START " with a trailing blank do not match a marker, so each one
    // adds a point at 0,0.
    QTest::newRow("empty line and START with a blank are coordinates")
        << "START\r\rSTART \rEND\r"
        << ""
        << "states: #0[2: 0,0 0,0 | lat 0..0 lon 0..0]; counties: ; current: #0";
    QTest::newRow("two blanks leave the latitude empty")
        << "START\r-77.5  38.25\rEND\r"
        << ""
        << "states: #0[1: 0,-77.5 | lat 0..0 lon -77.5..-77.5]; counties: ; current: #0";
    // The second line shows that a plus sign, an exponent and a missing leading digit are all
    // accepted: "+1.5e1" reads as 15 and "-.5" as -0.5.
    QTest::newRow("text after a second blank is ignored")
        << "START\r-77.5 38.25 x 9\r+1.5e1 -.5\rEND\r"
        << ""
        << "states: #0[2: 38.25,-77.5 -0.5,15 | lat -0.5..38.25 lon -77.5..15]; counties: ; current: #0";
    // Coordinates after END still go to the current polyline, so "3 4" extends #0. The second END
    // appends that same object again, which is why the list ends with a bare "#0".
    QTest::newRow("lines after END extend it, a second END appends it again")
        << "START\r1 2\rEND\r3 4\rEND\r"
        << ""
        << "states: #0[2: 2,1 4,3 | lat 2..4 lon 1..3] #0; counties: ; current: #0";
    // The current polyline carries over from the state call to the county call. The county text's
    // first point extends the state polyline, and its END appends that polyline to counties as
    // well.
    QTest::newRow("county lines before START act on the last state polyline")
        << "START\r1 2\rEND\r"
        << "3 4\rEND\rSTART\r5 6\rEND\r"
        << "states: #0[2: 2,1 4,3 | lat 2..4 lon 1..3]; counties: #0 #1[1: 6,5 | lat 6..6 lon 5..5]; "
           "current: #1";
    // Lines split on the carriage return, so every later line begins with the line feed. "\n1 2"
    // then keeps latitude 2 but longitude 0. "\nEND" is no marker and adds 0,0, so the polyline is
    // never appended.
    QTest::newRow("carriage return line feed ends append nothing")
        << "START\r\n1 2\r\n3 4\r\nEND\r\n"
        << ""
        << "states: ; counties: ; current: #0[3: 2,0 4,0 0,0 | lat 0..4 lon 0..0]";
    // A point with no current polyline is dropped, and an END with no current polyline appends
    // nothing.
    QTest::newRow("lines before the first START are dropped")
        << "1 2\rEND\rSTART\r3 4\rEND\r"
        << ""
        << "states: #0[1: 4,3 | lat 4..4 lon 3..3]; counties: ; current: #0";
    QTest::newRow("markers match in any letter case")
        << "start\r1 2\rEnd\r"
        << ""
        << "states: #0[1: 2,1 | lat 2..2 lon 1..1]; counties: ; current: #0";
    QTest::newRow("empty texts") << ""
                                 << ""
                                 << "states: ; counties: ; current: none";
}

// One parser reads both texts, states first, because its current polyline links the two calls, as
// the county row shows.
void TestMapOutlines::parser() {
    QFETCH(QString, stateText);
    QFETCH(QString, countyText);
    QFETCH(QString, expected);
    MapOutlineParser parser;
    MapLineList states, counties;
    parser.parse(stateText, states);
    parser.parse(countyText, counties);
    QCOMPARE(describe(states, counties, parser.current()), expected);
}

void TestMapOutlines::resourceTextIsReadOnce() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setMapResourcesFolder(dir.path());
    MapResourceText missing(QStringLiteral("stateline.txt"));
    // Reading is deferred to text(), and a missing file reads as an empty string.
    QCOMPARE(missing.text(), QString());
    QFile f(dir.filePath(QStringLiteral("stateline.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("START\r1 2\rEND\r");
    f.close();
    // A failed read is not tried again...
    QCOMPARE(missing.text(), QString());
    // ...and a successful one is kept even when the file changes.
    MapResourceText present(QStringLiteral("stateline.txt"));
    QCOMPARE(present.text(), QStringLiteral("START\r1 2\rEND\r"));
    // The kept text survives the file's removal, so it is served from memory and not read again.
    QVERIFY(f.remove());
    QCOMPARE(present.text(), QStringLiteral("START\r1 2\rEND\r"));

    MapResourceText noFolder(QStringLiteral("stateline.txt"));
    setMapResourcesFolder(dir.path() + QStringLiteral("/absent"));
    QCOMPARE(noFolder.text(), QString());
    // The resources folder is a setting that outlasts this test, so it is cleared here for the
    // tests that follow.
    setMapResourcesFolder(QString());
}

void TestMapOutlines::resourceTextKeepsCarriageReturns() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("countyline.txt")));
    // The file is opened without the Text flag, so the carriage return and line feed pairs reach
    // the disk unchanged, and text() must return them as they are.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("START\r\n1 2\r\nEND\r\n");
    f.close();
    setMapResourcesFolder(dir.path());
    QCOMPARE(MapResourceText(QStringLiteral("countyline.txt")).text(),
             QStringLiteral("START\r\n1 2\r\nEND\r\n"));
    setMapResourcesFolder(QString());
}

void TestMapOutlines::shippedOutlines() {
    // The build copies the outlines to Resources beside bin/.
    setMapResourcesFolder(QStringLiteral(TOLVANE_BUILD_DIR "/Resources"));
    MapLineList states, counties;
    // Both lists are filled in one call, from the folder set just before it.
    ReadMapFiles(states, counties);
    setMapResourcesFolder(QString());
    QVERIFY2(states.size() > 1000, qPrintable(QString::number(states.size())));
    QVERIFY2(counties.size() > 5000, qPrintable(QString::number(counties.size())));
    for (const MapLineList *list : {&states, &counties}) {
        for (const MapLinePtr &l : *list) {
            // Each shipped polyline has at least two points, one Mercator ordinate per point, and
            // both coordinate arrays of equal length.
            QVERIFY(l->numCoord >= 2);
            QCOMPARE(l->lat.size(), static_cast<size_t>(l->numCoord));
            QCOMPARE(l->lon.size(), static_cast<size_t>(l->numCoord));
            QCOMPARE(l->mercator.size(), static_cast<size_t>(l->numCoord));
            // The United States and its territories, west of Guam to east of Puerto Rico.
            QVERIFY(l->minLat >= -15 && l->maxLat <= 72);
            QVERIFY(l->minLon >= -180 && l->maxLon <= 180);
        }
    }
    // The kept ordinate bounds are those of the kept ordinates.
    for (const MapLineList *list : {&states, &counties}) {
        for (const MapLinePtr &l : *list) {
            // Comparing with the exact minimum and maximum means the parser's kept bounds must be
            // the very values it stored, not recomputed approximations.
            QCOMPARE(l->minMercator, *std::min_element(l->mercator.begin(), l->mercator.end()));
            QCOMPARE(l->maxMercator, *std::max_element(l->mercator.begin(), l->mercator.end()));
        }
    }
    // A state border passes near Washington, D.C. (38.9, -77.0).
    bool nearCapital = false;
    // Only bounding boxes are checked: any state polyline whose box overlaps a small box around
    // (38.9, -77.0) counts.
    for (const MapLinePtr &l : states)
        nearCapital =
            nearCapital || (l->minLat < 39 && l->maxLat > 38.8 && l->minLon < -76.9 && l->maxLon > -77.1);
    QVERIFY(nearCapital);
}

void TestMapOutlines::ordinateBounds_data() {
    QTest::addColumn<QString>("text");
    // NaN in this column is a marker for the expectation, not a latitude to project.
    QTest::addColumn<double>("minLat"); // NaN: the bounds are NaN
    QTest::addColumn<double>("maxLat");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("three points") << "START\r-77.5 38.25\r-77 39.5\r-76 -10\rEND\r" << -10.0 << 39.5;
    QTest::newRow("one point") << "START\r-77.5 38.25\rEND\r" << 38.25 << 38.25;
    // At 90 degrees the ordinate is NaN, at -90 minus infinity.
    QTest::newRow("a pole, then finite points") << "START\r1 2\r1 90\r1 3\rEND\r" << nan << nan;
    QTest::newRow("the south pole") << "START\r1 2\r1 -90\rEND\r" << nan << nan;
    QTest::newRow("a longitude past the limit of double") << "START\r1e400 2\r1 3\rEND\r" << nan << nan;
}

void TestMapOutlines::ordinateBounds() {
    QFETCH(QString, text);
    QFETCH(double, minLat);
    QFETCH(double, maxLat);
    MapOutlineParser parser;
    MapLineList lines;
    parser.parse(text, lines);
    QCOMPARE(lines.size(), size_t(1));
    const MapLineObject &l = *lines.front();
    // A NaN row is checked with isnan, since there is no expected latitude to project.
    if (std::isnan(minLat)) {
        QVERIFY(std::isnan(l.minMercator));
        QVERIFY(std::isnan(l.maxMercator));
    } else {
        // The bounds must equal the projection module's own ordinate of the extreme latitudes, -10
        // and 39.5 in the first row.
        QCOMPARE(l.minMercator, mercatorOrdinate(minLat));
        QCOMPARE(l.maxMercator, mercatorOrdinate(maxLat));
    }
}

QTEST_GUILESS_MAIN(TestMapOutlines)
#include "test_map_outlines.moc"
