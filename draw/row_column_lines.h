#pragma once
// Opaque one-pixel lines along a row or column, drawn as the rectangles or
// the pixels they cover.

#include "draw/dot_list.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <vector>

// Whether the painter, as it stands, draws lines of this pen with exactly the
// pixels of filled rectangles where they run along a row or column: an opaque
// pen one pixel wide, antialiasing off, on a plain pixel grid. Qt steps such
// a line one whole pixel at a time, both ends included, so the line covers
// the rectangle between its ends and each pixel once.
bool linesMayGoAsRects(const QPainter &p, const QColor &color, double width);

// Whether the line runs along a row or column with both ends well inside the
// range of Qt's fixed-point line stepping. Inline, as coveredRect(): a chart
// line asks for each of its lines.
inline bool alongRowOrColumn(const QLine &l) {
    constexpr int limit = 16383;
    const auto near = [](int v) { return v >= -limit && v <= limit; };
    return (l.x1() == l.x2() || l.y1() == l.y2()) && near(l.x1()) && near(l.y1()) && near(l.x2()) &&
           near(l.y2());
}

// The rectangle between a line's ends, both included.
inline QRect coveredRect(const QLine &l) {
    return QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                 QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
}

// Buffers for drawLinesAsRects(), kept from call to call.
struct RowColumnScratch {
    std::vector<QRect> rects;
    DotList dots;
};

// Draws lines with the painter's pen, which linesMayGoAsRects() allows,
// lighting pixels only within `clip`, a part of the painter's device. Qt sets
// up each line and each rectangle at some cost and then draws a line pixel by
// pixel but fills a rectangle a row at a time; a pixel of a point list costs
// little more than a pixel of a line. So a line along a row or column goes as
// its few pixels when it is short (a long chart line is mostly such lines
// within a pixel column) and as a rectangle of the pen's colour when it is
// long (grid lines), each cut to the clip; the others stay lines. The lines
// may be reordered: an opaque colour drawn over itself leaves a pixel as it is.
void drawLinesAsRects(QPainter &p, const QColor &color, std::vector<QLine> &lines, RowColumnScratch &s,
                      const QRect &clip);

// Draws lines with the painter's pen on a plain pixel grid, lighting pixels
// only within `clip`, a part of the painter's device: the painter clips them
// unless the clip is the whole device.
void drawLinesWithin(QPainter &p, const QLine *lines, int count, const QRect &clip);
