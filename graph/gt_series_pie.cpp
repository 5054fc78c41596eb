// The pie chart (type 9): each point is one slice whose share of the circle is
// its first X value over the sum of all first X values. The pie is centred in
// the plot body and as wide as the body's shorter side; angles run clockwise
// from three o'clock.

#include "graph/gt_chart_segments.h"
#include "graph/gt_general_purpose.h"
#include "graph/gt_series.h"
#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace GTChartSegments;

void GTSeries::renderPie(Surface &g, int x, int y, int w, int h) {
    if (w == 0 || h == 0)
        return;
    const double cx = toPixel(x + w / 2.0);
    const double cy = toPixel(y + h / 2.0);
    const double diameter = std::min(w, h);
    const double radius = diameter / 2;

    double total = 0;
    for (const GTDataPointPtr &p : myDataPoints)
        total += p->XValue();
    if (total == 0 || !std::isfinite(total))
        return;

    // Each slice's start and sweep. Without a finite, non-zero total, or when a
    // share overflows, the circle cannot be divided and no slice is drawn.
    constexpr double fullTurn = 6.283185307179586;
    std::vector<double> sweeps;
    sweeps.reserve(myDataPoints.size());
    double end = 0;
    for (const GTDataPointPtr &p : myDataPoints) {
        sweeps.push_back(p->XValue() / total * fullTurn);
        end += sweeps.back();
        if (!std::isfinite(end))
            return;
    }

    double start = 0;
    for (size_t i = 0; i < myDataPoints.size(); ++i) {
        const double value = myDataPoints[i]->XValue();
        const double sweep = sweeps[i];

        VectorShape slice;
        slice.kind = VectorShape::Kind::Arc;
        slice.width = diameter;
        slice.height = diameter;
        slice.startAngle = start;
        slice.arcAngle = sweep;
        if (myColorTableProvider) {
            slice.fillColor = myColorTableProvider->getColor(int(i));
            slice.borderColor = myColorTableProvider->getColor(int(i));
        } else {
            slice.fillColor = randomColor();
            slice.borderColor = slice.fillColor;
        }
        g.drawShape(slice, cx, cy);

        if (dataLabelsVisible) {
            // At three quarters of the radius, in the middle of the slice.
            const double angle = start + sweep / 2;
            const double lx = cx + 0.75 * radius * std::cos(angle);
            const double ly = cy + 0.75 * radius * std::sin(angle);
            if (std::isfinite(lx) && std::isfinite(ly)) {
                g.setForeColor(myPenColor);
                g.setTextFont(textFont);
                g.setTextSize(float(textSize * GTGeneralPurpose::GTResolutionScaleFactor(myResolution)));
                g.drawString(formatNumber(value, u"#.0"), toPixel(lx), toPixel(ly));
            }
        }
        start += sweep;
    }
}
