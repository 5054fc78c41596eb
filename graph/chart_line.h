#pragma once
// Turns a chart line's points into the line runs of a vector picture, joining
// each point to the next, and leaves out what cannot reach a pixel.

#include "graph/drawing.h"

#include <QColor>
#include <QPoint>
#include <cstddef>
#include <vector>

// Whether a line of this colour and width gives the same pixels when each run
// of consecutive points in one pixel column is cut to the column's first,
// lowest, highest and last point. It does for an opaque pen one pixel wide:
// Qt draws such a line one whole pixel per step, a segment within a column
// covers the pixels between its ends, and overdrawing an opaque pixel leaves it
// as it is. A wider pen paints around its ends, and a see-through colour or a
// thinner pen (drawn with partial coverage) darkens where segments overlap, so
// those are drawn point by point.
bool columnReductionKeepsPixels(const QColor &color, double width);

// Builds the runs from points in picture coordinates. A point is placed on the
// pixel the Qt surface gives it when the picture is drawn at (originX,
// originY). A point that is not finite breaks the line: the segments on both
// sides of it are left out. With reduction on, within each run of consecutive
// points in one pixel column only the first, lowest, highest and last point
// are kept (in their order), so a long series draws at most four points a
// column; every segment between columns is kept.
class ChartLineBuilder {
public:
    ChartLineBuilder(Picture &picture, const QColor &color, double width, bool reduce, int originX,
                     int originY);
    ChartLineBuilder(const ChartLineBuilder &) = delete;
    ChartLineBuilder &operator=(const ChartLineBuilder &) = delete;
    // Adds the next point.
    void add(double x, double y);
    // Closes the run being built, so that shapes added to the picture from now
    // on are drawn over it; the line goes on from the last point.
    void split();
    // Stores the run being built. Call once after the last point.
    void finish();

private:
    // A point kept from the current column with its place in the series.
    struct Kept {
        QPoint p;
        std::size_t index = 0;
    };
    void flushColumn();
    void endRun();
    Picture &m_picture;
    QColor m_color;
    double m_width;
    bool m_reduce;
    int m_originX, m_originY;
    std::vector<QPoint> m_points; // the run being built
    // The current column's first, lowest, highest and last point.
    bool m_inColumn = false;
    Kept m_first, m_low, m_high, m_last;
    std::size_t m_index = 0;
};
