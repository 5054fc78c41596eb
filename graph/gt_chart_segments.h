#pragma once
// Pieces shared by the column, bar and pie charts of a series: the extremes of
// the data that widen a range, the scale of a range onto the plot body, the
// colour of a segment and the drawing of one filled and outlined segment.

#include "draw/drawing.h"

#include <QColor>

class GTColorTableProvider;

namespace GTChartSegments {

// The least and greatest of a run of values, seeded with a first value; the
// comparisons are strict, so a value that is not a number never replaces one.
struct Extremes {
    double least = 0;
    double greatest = 0;
    void seed(double v) { least = greatest = v; }
    void take(double v) {
        if (v < least)
            least = v;
        if (v > greatest)
            greatest = v;
    }
};

// The lesser of the data's least and a stored least; the stored one is kept
// unless the data lies strictly below it. Likewise for the greater.
inline double widenedLeast(double data, double stored) {
    return data < stored ? data : stored;
}
inline double widenedGreatest(double data, double stored) {
    return data > stored ? data : stored;
}

// Pixels per unit of a range drawn over `pixels`; 1 when the range's ends are
// exactly equal.
double rangeScale(int pixels, double least, double greatest);

// A colour with red, green and blue from 0 to 255 and no transparency. All
// charts draw from one generator seeded once, so the segments of one draw
// differ and every draw gives new colours.
QColor randomColor();

// The colour of segment `index`: the colour table's entry when there is a
// table, a random colour otherwise.
QColor segmentColor(GTColorTableProvider *colors, int index);

// Fills the rectangle in `fill`, then outlines it in `pen` with the surface's
// current pen. The foreground colour is left at `pen`.
void drawSegment(Surface &g, double left, double top, double width, double height, const QColor &fill,
                 const QColor &pen);

} // namespace GTChartSegments
