#pragma once
// Turns a TopoJSON topology of United States counties and states (the layout of
// the us-atlas package: quantized, delta-encoded arcs with a transform) into the
// two outline texts of the map: state borders, and the county borders that are
// not also state borders. Each arc becomes one START/END block of "lon lat"
// lines with four decimals, every line ended by a carriage return.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVector>

struct AtlasOutlines {
    QByteArray stateText;
    QByteArray countyText;
    int stateArcs = 0;
    int countyArcs = 0;
    QString error; // empty on success
};

// Decodes every arc of the topology to longitude/latitude points.
QVector<QVector<QPointF>> decodeAtlasArcs(const QByteArray &topologyJson, QString *error);

// Builds both outline texts from a topology holding "states" and "counties".
AtlasOutlines atlasOutlines(const QByteArray &topologyJson);
