// Column charts: stacked (type 3), percent (type 4) and clustered (type 5).
// Each point is one category placed along the X axis by its first X value, and
// each of its Y values is one segment of the category. Every column stands on
// the plot body's bottom edge, which is the Y minimum.

#include "graph/gt_chart_segments.h"
#include "graph/gt_general_purpose.h"
#include "graph/gt_series.h"
#include "text/numbers.h"

#include <cmath>

using namespace GTChartSegments;

namespace {

enum class Columns { Stacked, Percent, Clustered };

// Widens the series' ranges to cover its data, so that the axes drawn after
// the chart fit it, and gives the X axis one tick more than there are points.
void widenColumnRanges(GTSeries &series, Columns kind) {
    const std::vector<GTDataPointPtr> &points = series.myDataPoints;
    Extremes ys;
    switch (kind) {
    case Columns::Stacked:
        if (!points.empty())
            ys.seed(points.front()->YTotal());
        for (const GTDataPointPtr &p : points)
            ys.take(p->YTotal());
        break;
    case Columns::Percent:
        ys.least = 0;
        ys.greatest = 100;
        break;
    case Columns::Clustered:
        if (!points.empty() && points.front()->YValueCount() > 0)
            ys.seed(points.front()->YValue(0));
        for (const GTDataPointPtr &p : points) {
            const int n = p->YValueCount();
            for (int k = 0; k < n; ++k)
                ys.take(p->YValue(k));
        }
        break;
    }
    series.SetYRange(widenedLeast(ys.least, series.YMin()), widenedGreatest(ys.greatest, series.YMax()));

    Extremes xs;
    if (!points.empty())
        xs.seed(points.front()->XTotal());
    for (const GTDataPointPtr &p : points)
        xs.take(p->XTotal());
    series.SetXRange(widenedLeast(xs.least, series.XMin()), widenedGreatest(xs.greatest, series.XMax()));

    series.XAxis()->tickCount(int(points.size()) + 1);
}

// The value label of a stacked segment: the text begins on the column's centre
// line, with its baseline in the middle of a segment more than twice the text
// ascent tall and otherwise so that the text's box ends on the segment's
// lower edge.
void drawColumnLabel(Surface &g, const GTSeries &series, double value, double centre, double top,
                     double length) {
    g.setTextFont(series.textFont);
    g.setTextSize(float(series.textSize * GTGeneralPurpose::GTResolutionScaleFactor(series.Resolution())));
    const double middle = top + length / 2;
    const int ascent = g.textAscent();
    const double baseline =
        middle - ascent > top ? double(toPixel(middle)) : top + length - g.textHeight() + ascent;
    g.drawString(formatNumber(value, u"#.0"), toPixel(centre), baseline);
}

void renderColumns(GTSeries &series, GTColorTableProvider *colors, Columns kind, Surface &g, int x, int y,
                   int w, int h) {
    if (w == 0 || h == 0)
        return;
    widenColumnRanges(series, kind);
    const double xMin = series.XMin();
    const double yMin = series.YMin();
    const double xs = rangeScale(w, xMin, series.XMax());
    const double ys = rangeScale(h, yMin, series.YMax());
    const double bottom = double(y) + h;
    const QColor pen = series.PenColor();
    const bool labels = series.dataLabelsVisible && kind != Columns::Clustered;

    for (const GTDataPointPtr &p : series.myDataPoints) {
        const int n = p->YValueCount();
        const double slotRight = x + (p->XValue() - xMin) * xs;

        if (kind == Columns::Clustered) {
            if (n == 0)
                continue;
            double left = slotRight - xs;
            const int subWidth = toPixel(xs / n);
            for (int k = 0; k < n; ++k) {
                const int length = toPixel((p->YValue(k) - yMin) * ys);
                drawSegment(g, toPixel(left), bottom - length, subWidth, length, segmentColor(colors, k),
                            pen);
                left += subWidth;
            }
            continue;
        }

        // A point whose values add up to zero, or to no number at all, has no
        // percentages; its slot stays empty.
        const double total = p->YTotal();
        if (kind == Columns::Percent && (total == 0 || !std::isfinite(total)))
            continue;
        const int left = toPixel(slotRight - xs);
        const int width = toPixel(xs);
        double base = bottom;
        for (int k = 0; k < n; ++k) {
            const double v = p->YValue(k);
            const double shown = kind == Columns::Percent ? v / total * 100 : v;
            const int length = kind == Columns::Percent ? toPixel(shown * ys) : toPixel((v - yMin) * ys);
            const double top = base - length;
            drawSegment(g, left, top, width, length, segmentColor(colors, k), pen);
            if (labels)
                drawColumnLabel(g, series, shown, slotRight - xs / 2, top, length);
            base = top;
        }
    }
}

} // namespace

void GTSeries::renderTotalColumn(Surface &g, int x, int y, int w, int h) {
    renderColumns(*this, myColorTableProvider.get(), Columns::Stacked, g, x, y, w, h);
}

void GTSeries::renderPercentColumn(Surface &g, int x, int y, int w, int h) {
    renderColumns(*this, myColorTableProvider.get(), Columns::Percent, g, x, y, w, h);
}

void GTSeries::renderClusteredColumn(Surface &g, int x, int y, int w, int h) {
    renderColumns(*this, myColorTableProvider.get(), Columns::Clustered, g, x, y, w, h);
}
