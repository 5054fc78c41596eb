// Bar charts: stacked (type 6), percent (type 7) and clustered (type 8), the
// column charts laid on their side. Each point is one category placed along the
// Y axis by its first Y value, and each of its X values is one segment. Every
// bar starts at the plot body's left edge, which is the X minimum. Bars carry
// no value labels.

#include "graph/gt_chart_segments.h"
#include "graph/gt_series.h"

#include <cmath>

using namespace GTChartSegments;

namespace {

enum class Bars { Stacked, Percent, Clustered };

// Widens the series' ranges to cover its data, so that the axes drawn after
// the chart fit it, and gives the Y axis one tick more than there are points.
void widenBarRanges(GTSeries &series, Bars kind) {
    const std::vector<GTDataPointPtr> &points = series.myDataPoints;
    Extremes ys;
    if (!points.empty())
        ys.seed(points.front()->YTotal());
    for (const GTDataPointPtr &p : points)
        ys.take(p->YTotal());
    series.SetYRange(widenedLeast(ys.least, series.YMin()), widenedGreatest(ys.greatest, series.YMax()));

    Extremes xs;
    switch (kind) {
    case Bars::Stacked:
        if (!points.empty())
            xs.seed(points.front()->XTotal());
        for (const GTDataPointPtr &p : points)
            xs.take(p->XTotal());
        break;
    case Bars::Percent:
        xs.least = 0;
        xs.greatest = 100;
        break;
    case Bars::Clustered:
        if (!points.empty() && points.front()->XValueCount() > 0)
            xs.seed(points.front()->XValue(0));
        for (const GTDataPointPtr &p : points) {
            const int n = p->XValueCount();
            for (int k = 0; k < n; ++k)
                xs.take(p->XValue(k));
        }
        break;
    }
    series.SetXRange(widenedLeast(xs.least, series.XMin()), widenedGreatest(xs.greatest, series.XMax()));

    series.YAxis()->tickCount(int(points.size()) + 1);
}

void renderBars(GTSeries &series, GTColorTableProvider *colors, Bars kind, Surface &g, int x, int y, int w,
                int h) {
    if (w == 0 || h == 0)
        return;
    widenBarRanges(series, kind);
    const double xMin = series.XMin();
    const double yMin = series.YMin();
    const double xs = rangeScale(w, xMin, series.XMax());
    const double ys = rangeScale(h, yMin, series.YMax());
    const QColor pen = series.PenColor();

    for (const GTDataPointPtr &p : series.myDataPoints) {
        const int n = p->XValueCount();
        // The category's slot runs from its first Y value less one up to it.
        const double slotTop = double(y) + h - (p->YValue() - yMin) * ys;

        if (kind == Bars::Clustered) {
            if (n == 0)
                continue;
            // Sub-bars fill the slot from its bottom upward, advancing by the
            // exact sub-height and truncating only each rectangle.
            const double subHeight = ys / n;
            double top = slotTop + ys;
            for (int k = 0; k < n; ++k) {
                top -= subHeight;
                const int length = toPixel((p->XValue(k) - xMin) * xs);
                drawSegment(g, x, toPixel(top), length, toPixel(subHeight), segmentColor(colors, k), pen);
            }
            continue;
        }

        // A point whose values add up to zero, or to no number at all, has no
        // percentages; its slot stays empty.
        const double total = p->XTotal();
        if (kind == Bars::Percent && (total == 0 || !std::isfinite(total)))
            continue;
        const int top = toPixel(slotTop);
        const int height = toPixel(ys);
        double left = x;
        for (int k = 0; k < n; ++k) {
            const double v = p->XValue(k);
            const int length =
                kind == Bars::Percent ? toPixel(v / total * 100 * xs) : toPixel((v - xMin) * xs);
            drawSegment(g, left, top, length, height, segmentColor(colors, k), pen);
            left += length;
        }
    }
}

} // namespace

void GTSeries::renderTotalBar(Surface &g, int x, int y, int w, int h) {
    renderBars(*this, myColorTableProvider.get(), Bars::Stacked, g, x, y, w, h);
}

void GTSeries::renderPercentBar(Surface &g, int x, int y, int w, int h) {
    renderBars(*this, myColorTableProvider.get(), Bars::Percent, g, x, y, w, h);
}

void GTSeries::renderClusteredBar(Surface &g, int x, int y, int w, int h) {
    renderBars(*this, myColorTableProvider.get(), Bars::Clustered, g, x, y, w, h);
}
