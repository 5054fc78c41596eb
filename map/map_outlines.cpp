/*
 * Turns the outline resource texts into polylines: ReadMapFiles fetches the state and county texts
 * through cached MapResourceText readers and hands them to parseMapTexts, which runs one
 * MapOutlineParser over both. The parser walks the text line by line at carriage returns, opening
 * a polyline on START, appending it on END, and feeding every other line to addCoordinate.
 * addCoordinate stores the point, its Mercator ordinate, the ordinate range and the bounding box.
 */
#include "map/map_outlines.h"

#include "map/map_projection.h"
#include "map/map_resources.h"
#include "text/numbers.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

// Works on views into the text and copies nothing until a field is converted. start moves one past
// each carriage return, so with a "\r\n" ending the "\n" begins the next line, which then no
// longer matches START or END.
void MapOutlineParser::parse(QStringView text, MapLineList &into) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0)
            break; // the text after the last carriage return is not read
        const QStringView line = text.mid(start, cr - start);
        start = cr + 1;
        // The markers ignore letter case, like every name comparison of the
        // application (a graph's series names too).
        if (line.compare(QLatin1String("START"), Qt::CaseInsensitive) == 0) {
            // A fresh object each time, so polylines already appended keep their points. m_current
            // is not cleared on END, so a second END appends the same polyline again, and
            // coordinates after END still join it.
            m_current = std::make_shared<MapLineObject>();
            m_current->minLat = 9999;
            m_current->minLon = 9999;
            m_current->maxLat = -9999;
            m_current->maxLon = -9999;
        } else if (line.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
            // Before the first "START" there is nothing to append.
            if (m_current)
                into.push_back(m_current);
        } else {
            addCoordinate(line);
        }
    }
}

void MapOutlineParser::addCoordinate(QStringView line) {
    if (!m_current)
        return; // a coordinate before the first "START" has no polyline to join
    // The longitude is the text before the first blank and the latitude the text between the first
    // and any second blank; the rest is ignored. For "-97.5 35.2 x" the fields are "-97.5" and
    // "35.2".
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QStringView lonField = blank < 0 ? line : line.left(blank);
    QStringView latField;
    if (blank >= 0) {
        latField = line.mid(blank + 1);
        const qsizetype second = latField.indexOf(QLatin1Char(' '));
        if (second >= 0)
            latField = latField.left(second);
    }
    const double lon = textToDouble(lonField);
    const double lat = textToDouble(latField);
    MapLineObject &l = *m_current;
    l.lat.push_back(lat);
    l.lon.push_back(lon);
    const double ordinate = mercatorOrdinate(lat);
    l.mercator.push_back(ordinate);
    l.numCoord += 1;
    // Once any point is not finite, the range turns NaN and stays so, because the else branch
    // skips a NaN minimum. Otherwise the infinite seeds give way to the first ordinate: ordinates
    // 0.5 then 0.3 leave min 0.3 and max 0.5.
    if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(ordinate)) {
        l.minMercator = l.maxMercator = std::numeric_limits<double>::quiet_NaN();
    } else if (!std::isnan(l.minMercator)) {
        l.minMercator = std::min(l.minMercator, ordinate);
        l.maxMercator = std::max(l.maxMercator, ordinate);
    }
    // A NaN coordinate fails these comparisons and leaves the bounds untouched; the first finite
    // point replaces the 9999 seeds on both sides.
    if (lat < l.minLat)
        l.minLat = lat;
    if (lat > l.maxLat)
        l.maxLat = lat;
    if (lon < l.minLon)
        l.minLon = lon;
    if (lon > l.maxLon)
        l.maxLon = lon;
}

QString MapResourceText::text() {
    if (m_loaded)
        return m_permaText;
    // Set before the read, so after a missing folder or file nothing is tried again and every
    // later call returns the empty text.
    m_loaded = true;
    const QDir folder(mapResourcesFolder());
    if (!folder.exists())
        return m_permaText;
    // Read as bytes: a text-mode device would drop the carriage returns that
    // separate the lines.
    QFile file(folder.filePath(m_fileName));
    if (!file.open(QIODevice::ReadOnly))
        return m_permaText;
    m_permaText = QString::fromUtf8(file.readAll());
    return m_permaText;
}

QString stateline() {
    // Function-local static: the file is read on the first call only, and later calls return that
    // text even if the resources folder changes.
    static MapResourceText text(QStringLiteral("stateline.txt"));
    return text.text();
}

QString countyline() {
    static MapResourceText text(QStringLiteral("countyline.txt"));
    return text.text();
}

void parseMapTexts(QStringView stateText, QStringView countyText, MapLineList &stateLines,
                   MapLineList &countyLines) {
    // One parser serves both texts, so its current polyline carries over from the state text into
    // the county text.
    MapOutlineParser parser;
    parser.parse(stateText, stateLines);
    parser.parse(countyText, countyLines);
}

void ReadMapFiles(MapLineList &stateLines, MapLineList &countyLines) {
    const QString states = stateline();
    const QString counties = countyline();
    parseMapTexts(states, counties, stateLines, countyLines);
}
