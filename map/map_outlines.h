#pragma once
// Reading the outline resources. Each resource is plain text of lines ended by a
// carriage return (the text after the last one is not read): "START" begins a
// polyline, "END" appends the current polyline to the list (both in any letter
// case), and every other line is "longitude latitude" added to the current
// polyline.

#include "map/map_line.h"

#include <QString>
#include <QStringView>

// Parses outline texts into polylines. One parser keeps its current polyline
// from one text to the next, so lines of a second text before its first "START"
// act on the last polyline of the first.
class MapOutlineParser {
public:
    void parse(QStringView text, MapLineList &into);
    const MapLinePtr &current() const { return m_current; }

private:
    void addCoordinate(QStringView line);
    MapLinePtr m_current;
};

// The whole text of one resource file, read once: a failed read is not tried
// again and gives the empty text.
class MapResourceText {
public:
    explicit MapResourceText(QString fileName) : m_fileName(std::move(fileName)) {}
    QString text();

private:
    QString m_fileName;
    QString m_permaText;
    bool m_loaded = false;
};

// The texts of "stateline.txt" and "countyline.txt" in the resources folder.
QString stateline();
QString countyline();

// Parses the state outlines into stateLines, then the county outlines into
// countyLines, with one parser. The application calls this once at start.
void parseMapTexts(QStringView stateText, QStringView countyText, MapLineList &stateLines,
                   MapLineList &countyLines);
void ReadMapFiles(MapLineList &stateLines, MapLineList &countyLines);
