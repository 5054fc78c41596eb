#pragma once
// Turns a chart line's points into the line runs of a vector picture, joining
// each point to the next, and leaves out what cannot reach a pixel.

#include "draw/drawing.h"

#include <QColor>
#include <QPoint>
#include <vector>

// Whether a line of this colour and width may be cut down by column (see
// ChartLineBuilder) without a pixel changing. It may for an opaque pen one
// pixel wide: Qt draws such a line one whole pixel per step, including both
// ends, a line within a column covers the pixels between its ends, a line
// between neighbouring pixels covers just those two, and overdrawing an opaque
// pixel leaves it as it is. A wider pen paints around its ends, and a
// see-through colour or a thinner pen (drawn with partial coverage) darkens
// where lines overlap, so those are drawn segment by segment.
bool columnReductionKeepsPixels(const QColor &color, double width);

// Builds the line runs from points in picture coordinates. A point is placed
// on the pixel the Qt surface gives it when the picture is drawn at (originX,
// originY). A point that is not finite breaks the line: the segments on both
// sides of it are left out.
//
// Without reduction every segment becomes a line. With it, each stretch of
// consecutive points in one pixel column is drawn as one line from its lowest
// to its highest pixel (the pixels all its segments cover), and a segment
// between stretches is kept unless it joins neighbouring pixels, which the two
// stretches cover already. So a long series draws about one line a column.
class ChartLineBuilder {
public:
    ChartLineBuilder(Picture &picture, const QColor &color, double width, bool reduce, int originX,
                     int originY);
    ChartLineBuilder(const ChartLineBuilder &) = delete;
    ChartLineBuilder &operator=(const ChartLineBuilder &) = delete;
    // Adds the next point. Inline: a long series adds points by the million,
    // most of them to the column of the point before.
    void add(double x, double y) {
        // x - x is 0 for a finite x and NaN otherwise.
        if (m_reduce && m_havePrevious && (x - x) + (y - y) == 0) {
            const int column = toPixel(m_originX + x) - m_originX;
            if (column == m_column) {
                const int row = toPixel(m_originY + y) - m_originY;
                m_several = true;
                m_lastY = row;
                m_lowY = row < m_lowY ? row : m_lowY;
                m_highY = row > m_highY ? row : m_highY;
                return;
            }
        }
        addPoint(x, y);
    }
    // Without reduction: closes the run being built, so that shapes added to
    // the picture from now on are drawn over it; the line goes on from the
    // last point.
    void split();
    // Stores the run being built. Call once after the last point.
    void finish();

private:
    // Adds a point that starts a stretch, breaks the line or is not reduced.
    void addPoint(double x, double y);
    void line(QPoint a, QPoint b);
    // Ends the current stretch; `next` tells whether a segment leaves it and
    // `nextDrawn` whether that segment is drawn.
    void closeStretch(bool next, bool nextDrawn);
    void endRun();
    Picture &m_picture;
    QColor m_color;
    double m_width;
    bool m_reduce;
    int m_originX, m_originY;
    std::vector<QPoint> m_points; // the run being built, two points a line
    bool m_havePrevious = false;  // a finite point went before, with no break since
    QPoint m_previous;
    // The current stretch (with reduction): its column, the rows of its first,
    // last, lowest and highest points, whether it has more than one point,
    // and whether a segment enters it and is drawn.
    int m_column = 0;
    int m_lastY = 0, m_lowY = 0, m_highY = 0;
    bool m_several = false, m_entered = false, m_enteredDrawn = false;
};
