/*
 * Scales a range onto pixels, picks segment colours from a colour table or, when there is none, at
 * random, and fills then outlines one segment rectangle.
 */
#include "graph/gt_chart_segments.h"

#include "graph/gt_series.h"

#include <QRandomGenerator>

namespace GTChartSegments {

double rangeScale(int pixels, double least, double greatest) {
    const double span = greatest - least;
    // A zero span falls back to 1 rather than dividing by zero; 200 pixels over 0 to 50 gives 4
    // pixels per unit.
    return span == 0 ? 1.0 : pixels / span;
}

QColor randomColor() {
    // The global generator is seeded once from the system's entropy source.
    QRandomGenerator *random = QRandomGenerator::global();
    const int red = int(random->bounded(256));
    const int green = int(random->bounded(256));
    const int blue = int(random->bounded(256));
    return QColor(red, green, blue);
}

QColor segmentColor(GTColorTableProvider *colors, int index) {
    return colors ? colors->getColor(index) : randomColor();
}

void drawSegment(Surface &g, double left, double top, double width, double height, const QColor &fill,
                 const QColor &pen) {
    g.setForeColor(fill);
    // Filled before outlined, so the outline is drawn over the fill's edge.
    g.fillRect(left, top, width, height);
    g.setForeColor(pen);
    g.drawRect(left, top, width, height);
}

} // namespace GTChartSegments
