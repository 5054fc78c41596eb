#pragma once
// Opaque one-pixel lines along a row or column, drawn as the rectangles or
// the pixels they cover.

#include "draw/dot_list.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <vector>

// Whether the painter, as it stands, draws lines of this pen with exactly the
// pixels of filled rectangles where they run along a row or column: an opaque
// pen one pixel wide, antialiasing off, plain source-over painting at whole
// pixels. Qt steps such a line one whole pixel at a time, both ends included,
// so the line covers the rectangle between its ends and each pixel once.
bool linesMayGoAsRects(const QPainter &p, const QColor &color, double width);

// Whether the line runs along a row or column with both ends well inside the
// range of Qt's fixed-point line stepping.
bool alongRowOrColumn(const QLine &l);

// The rectangle between a line's ends, both included.
QRect coveredRect(const QLine &l);

// Buffers for drawLinesAsRects(), kept from call to call.
struct RowColumnScratch {
    std::vector<QRect> rects;
    DotList dots;
};

// Draws lines with the painter's pen, which linesMayGoAsRects() allows. Qt
// sets up each line and each rectangle at some cost and then draws a line
// pixel by pixel but fills a rectangle a row at a time; a pixel of a point
// list costs little more than a pixel of a line. So a line along a row or
// column goes as its few pixels when it is short (a long chart line is mostly
// such lines within a pixel column) and as a rectangle of the pen's colour
// when it is long (grid lines); the others stay lines. The lines may be
// reordered: an opaque colour drawn over itself leaves a pixel as it is.
void drawLinesAsRects(QPainter &p, const QColor &color, std::vector<QLine> &lines, RowColumnScratch &s);
