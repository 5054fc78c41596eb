#pragma once
// Turns a chart line's points into the line runs of a vector picture, joining
// each point to the next, and leaves out what cannot reach a pixel.

#include "draw/drawing.h"

#include <QColor>
#include <QPoint>
#include <cstdint>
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
// originY); one further from the origin than an int reaches is kept at the
// int limit. A point that is not finite breaks the line: the segments on both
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
            const int64_t column = relative(x, m_originX);
            if (column == m_column) {
                const int64_t row = relative(y, m_originY);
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
    // The pixel of picture coordinate v relative to the picture's corner, as
    // the surface truncates it when the picture is placed at `origin`. Taken
    // in 64 bits: the pixel and the origin each reach +-2^30 (or the int
    // limits), so their difference may not fit an int; see line().
    static int64_t relative(double v, int64_t origin) { return toPixel(origin + v) - origin; }
    // Adds a point that starts a stretch, breaks the line or is not reduced.
    void addPoint(double x, double y);
    // Stores a line between two relative pixels as ints.
    void line(int64_t ax, int64_t ay, int64_t bx, int64_t by);
    // Ends the current stretch; `next` tells whether a segment leaves it and
    // `nextDrawn` whether that segment is drawn.
    void closeStretch(bool next, bool nextDrawn);
    void endRun();
    Picture &m_picture;
    QColor m_color;
    double m_width;
    bool m_reduce;
    int64_t m_originX, m_originY;
    std::vector<QPoint> m_points; // the run being built, two points a line
    bool m_havePrevious = false;  // a finite point went before, with no break since
    int64_t m_previousX = 0, m_previousY = 0;
    // The current stretch (with reduction): its column, the rows of its first,
    // last, lowest and highest points, whether it has more than one point,
    // and whether a segment enters it and is drawn.
    int64_t m_column = 0;
    int64_t m_lastY = 0, m_lowY = 0, m_highY = 0;
    bool m_several = false, m_entered = false, m_enteredDrawn = false;
};
