/*
 * Builds two outline texts from a TopoJSON topology. decodeAtlasArcs turns the arcs array into
 * point lists, undoing the quantized delta encoding when a transform is present. atlasOutlines
 * then gathers the arc indexes named by the "states" and "counties" objects and writes each arc as
 * one START/END block. An arc used by both objects goes only into the state text. Within each
 * text, arcs follow ascending index order because the indexes pass through a std::set.
 */
#include "tools/atlas_outlines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace {

// Collects the arc indexes that a geometry's (nested) arc lists name; a
// negative index ~i stands for arc i walked backwards.
void collectArcs(const QJsonValue &v, std::set<int> &into) {
    // Recursion handles any depth of nesting (rings, polygons, multipolygons); only numeric leaves
    // count as indexes, and other values are ignored.
    if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            collectArcs(e, into);
    } else if (v.isDouble()) {
        const int i = v.toInt();
        // ~i maps -1 to 0 and -3 to 2; the set also drops duplicates, so an arc named by several
        // geometries is written once.
        into.insert(i < 0 ? ~i : i);
    }
}

bool arcsOfObject(const QJsonObject &objects, const QString &name, std::set<int> &into, QString *error) {
    const QJsonValue obj = objects.value(name);
    if (!obj.isObject()) {
        *error = QStringLiteral("the topology has no object \"") + name + QStringLiteral("\"");
        return false;
    }
    // A missing "geometries" or "arcs" member adds nothing, so an object without geometries still
    // succeeds with an empty set.
    for (const QJsonValue &g : obj.toObject().value(QStringLiteral("geometries")).toArray())
        collectArcs(g.toObject().value(QStringLiteral("arcs")), into);
    return true;
}

void appendBlock(QByteArray &out, const QVector<QPointF> &arc) {
    out += "START\r";
    for (const QPointF &p : arc) {
        // QString::number formats in the C locale whatever the process locale.
        out += QString::number(p.x(), 'f', 4).toLatin1();
        out += ' ';
        out += QString::number(p.y(), 'f', 4).toLatin1();
        out += '\r';
    }
    out += "END\r";
}

} // namespace

QVector<QVector<QPointF>> decodeAtlasArcs(const QByteArray &topologyJson, QString *error) {
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(topologyJson, &perr);
    if (!doc.isObject()) {
        *error = QStringLiteral("not a JSON object: ") + perr.errorString();
        return {};
    }
    const QJsonObject topo = doc.object();
    // These defaults make the unquantized case an identity transform.
    double sx = 1, sy = 1, tx = 0, ty = 0;
    const bool quantized = topo.contains(QStringLiteral("transform"));
    if (quantized) {
        const QJsonObject t = topo.value(QStringLiteral("transform")).toObject();
        const QJsonArray scale = t.value(QStringLiteral("scale")).toArray();
        const QJsonArray translate = t.value(QStringLiteral("translate")).toArray();
        sx = scale.at(0).toDouble();
        sy = scale.at(1).toDouble();
        tx = translate.at(0).toDouble();
        ty = translate.at(1).toDouble();
    }
    QVector<QVector<QPointF>> arcs;
    for (const QJsonValue &a : topo.value(QStringLiteral("arcs")).toArray()) {
        QVector<QPointF> pts;
        // Each quantized position is a delta from the previous one; with scale 0.5 and translate
        // 10, deltas 4 then 2 give sums 4 and 6, hence x = 12 then 13.
        double qx = 0, qy = 0; // running sums of the deltas
        for (const QJsonValue &pv : a.toArray()) {
            const QJsonArray p = pv.toArray();
            if (quantized) {
                qx += p.at(0).toDouble();
                qy += p.at(1).toDouble();
                pts.append(QPointF(qx * sx + tx, qy * sy + ty));
            } else {
                // Without a transform, positions are taken as absolute coordinates.
                pts.append(QPointF(p.at(0).toDouble(), p.at(1).toDouble()));
            }
        }
        arcs.append(pts);
    }
    return arcs;
}

AtlasOutlines atlasOutlines(const QByteArray &topologyJson) {
    AtlasOutlines r;
    const QVector<QVector<QPointF>> arcs = decodeAtlasArcs(topologyJson, &r.error);
    // Only an empty error counts as success; decodeAtlasArcs writes it only when parsing fails.
    if (!r.error.isEmpty())
        return r;
    // The text is parsed a second time here, and it is already known to be a JSON object.
    const QJsonObject objects =
        QJsonDocument::fromJson(topologyJson).object().value(QStringLiteral("objects")).toObject();
    std::set<int> stateArcs, countyArcs;
    if (!arcsOfObject(objects, QStringLiteral("states"), stateArcs, &r.error) ||
        !arcsOfObject(objects, QStringLiteral("counties"), countyArcs, &r.error))
        return r;
    for (int i : stateArcs) {
        // An index that names no decoded arc stops the whole conversion; the texts built so far
        // stay in the result.
        if (i < 0 || i >= arcs.size()) {
            r.error = QStringLiteral("arc index out of range: ") + QString::number(i);
            return r;
        }
        appendBlock(r.stateText, arcs.at(i));
        ++r.stateArcs;
    }
    for (int i : countyArcs) {
        // Arcs that are also state borders were already written to the state text and are left out
        // here.
        if (stateArcs.count(i))
            continue;
        if (i < 0 || i >= arcs.size()) {
            r.error = QStringLiteral("arc index out of range: ") + QString::number(i);
            return r;
        }
        appendBlock(r.countyText, arcs.at(i));
        ++r.countyArcs;
    }
    return r;
}
