// The outline converter: quantized delta-encoded arcs decode to the right
// degrees, state arcs (also when named backwards) go to the state text once, and
// only county arcs that are not state borders go to the county text.
#include "tools/atlas_outlines.h"

#include <QTest>

class TestAtlasOutlines : public QObject {
    Q_OBJECT
private slots:
    void splitsStateAndCountyArcs();
    void reportsMissingObjects();
};

namespace {
// Three arcs with scale (0.5, 0.25) and translate (-100, 30). Arc 1 is named
// backwards (~1 = -2) by the state and forwards by a county.
const char *kTopology = R"({"type":"Topology",
 "transform":{"scale":[0.5,0.25],"translate":[-100,30]},
 "objects":{
  "states":{"type":"GeometryCollection","geometries":[{"type":"Polygon","arcs":[[0,-2]]}]},
  "counties":{"type":"GeometryCollection","geometries":[
    {"type":"Polygon","arcs":[[0,2]]},{"type":"MultiPolygon","arcs":[[[1]],[[2]]]}]}},
 "arcs":[[[0,0],[2,4],[2,-4]],[[4,0],[-1,1]],[[3,0],[0,2],[1,1]]]})";
} // namespace

void TestAtlasOutlines::splitsStateAndCountyArcs() {
    const AtlasOutlines r = atlasOutlines(kTopology);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.stateArcs, 2);
    QCOMPARE(r.countyArcs, 1);
    QCOMPARE(r.stateText, QByteArray("START\r-100.0000 30.0000\r-99.0000 31.0000\r-98.0000 30.0000\rEND\r"
                                     "START\r-98.0000 30.0000\r-98.5000 30.2500\rEND\r"));
    QCOMPARE(r.countyText, QByteArray("START\r-98.5000 30.0000\r-98.5000 30.5000\r-98.0000 30.7500\rEND\r"));
}

void TestAtlasOutlines::reportsMissingObjects() {
    QVERIFY(!atlasOutlines(R"({"type":"Topology","objects":{},"arcs":[]})").error.isEmpty());
    QVERIFY(!atlasOutlines("not json").error.isEmpty());
}

QTEST_GUILESS_MAIN(TestAtlasOutlines)
#include "test_atlas_outlines.moc"
