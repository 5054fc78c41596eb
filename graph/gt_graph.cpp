#include "graph/gt_graph.h"

#include "graph/gt_general_purpose.h"

#include <algorithm>
#include <cstdint>

GTGraph::GTGraph() {
    textColor = QColor(0, 0, 0);
    textFont = QStringLiteral("System");
    Resolution(72);
    backColor = QColor(255, 255, 255);
    textSize(12);
}

void GTGraph::addSeries(const GTSeriesPtr &s) {
    if (s)
        mySeries.push_back(s);
}

void GTGraph::addLabel(const GTLabelPtr &l) {
    if (l)
        myLabels.push_back(l);
}

void GTGraph::Resolution(int r) {
    myResolution = r;
    for (const GTSeriesPtr &s : mySeries)
        s->Resolution(r);
    for (const GTLabelPtr &l : myLabels)
        l->Resolution(r);
}

GTSeriesPtr GTGraph::Series(const QString &name) const {
    for (const GTSeriesPtr &s : mySeries)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

GTSeriesPtr GTGraph::Series(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return mySeries[size_t(index)];
}

void GTGraph::NormalizeRanges() {
    if (mySeries.empty())
        return;
    double xMax = mySeries.front()->XMax();
    double xMin = mySeries.front()->XMin();
    double yMax = mySeries.front()->YMax();
    double yMin = mySeries.front()->YMin();
    for (const GTSeriesPtr &s : mySeries) {
        if (s->XMax() > xMax)
            xMax = s->XMax();
        if (s->XMin() < xMin)
            xMin = s->XMin();
        if (s->YMax() > yMax)
            yMax = s->YMax();
        if (s->YMin() < yMin)
            yMin = s->YMin();
    }
    for (const GTSeriesPtr &s : mySeries) {
        s->SetXRange(xMin, xMax);
        s->SetYRange(yMin, yMax);
    }
}

int GTGraph::measureMyTitleHeight() const {
    if (!titleVisible)
        return 0;
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const auto picture = GTGeneralPurpose::GTMeasuringPicture(textFont, float(textSize() * s));
    const int th = picture->surface()->textHeight();
    return toPixel(toPixel(th + titleTopMargin() * s) + titleBottomMargin() * s);
}

int GTGraph::measureMyTitleWidth() const {
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const auto picture = GTGeneralPurpose::GTMeasuringPicture(textFont, float(textSize() * s));
    return toPixel(picture->surface()->stringWidth(myTitleText));
}

// Centres the title over (x, w); its top always touches the surface's top edge.
void GTGraph::RenderMyTitle(Surface &g, int x, int, int w, int) const {
    if (!titleVisible)
        return;
    g.setTextFont(textFont);
    g.setTextSize(float(textSize() * GTGeneralPurpose::GTResolutionScaleFactor(myResolution)));
    const int baseline = g.textAscent();
    g.setForeColor(textColor);
    g.drawString(myTitleText, toPixel(x + w / 2.0 - g.stringWidth(myTitleText) / 2.0), baseline);
}

namespace {
// A sum of pixel sizes as a coordinate or size, saturated at +-2^30 as
// toPixel() does.
int saturatedPixels(int64_t v) {
    constexpr int64_t limit = int64_t(1) << 30;
    return int(std::clamp(v, -limit, limit));
}
} // namespace

void GTGraph::Draw(Surface &g) {
    // The resolution goes to every series, label and point again. A line
    // series passes it to its points while drawing them; whatever no series
    // reached gets it when the paint ends, however it ends.
    for (const GTSeriesPtr &s : mySeries)
        s->ResolutionForPaint(myResolution);
    for (const GTLabelPtr &l : myLabels)
        l->Resolution(myResolution);
    struct PointsGetResolution {
        const std::vector<GTSeriesPtr> &series;
        ~PointsGetResolution() {
            for (const GTSeriesPtr &s : series)
                s->passResolutionToPoints();
        }
    } pointsGetResolution{mySeries};
    GTGeneralPurpose::GTResetDateNames();

    // Margins and bands are summed in 64 bits: margins are the caller's and
    // band sizes reach 2^30, so int sums could overflow. The body's edges are
    // then saturated at +-2^30 as toPixel() saturates every coordinate, so that
    // its far edge, left + width, is a coordinate as well.
    int64_t top = marginTop;
    int64_t bottom = marginBottom;
    int64_t left = marginLeft;
    int64_t right = marginRight;
    top += measureMyTitleHeight();

    // The bands are measured against the whole surface: its height for X axes
    // and its width for Y axes.
    for (const GTSeriesPtr &s : mySeries) {
        if (s->XAxis()->top())
            top += s->XAxisHeight(g.height());
        else
            bottom += s->XAxisHeight(g.height());
    }
    for (const GTSeriesPtr &s : mySeries) {
        if (s->YAxis()->left())
            left += s->YAxisWidth(g.width());
        else
            right += s->YAxisWidth(g.width());
    }

    const int64_t bodyTop = saturatedPixels(top);
    const int64_t bodyLeft64 = saturatedPixels(left);
    const int bodyHeight = saturatedPixels(saturatedPixels(g.height() - bottom) - bodyTop);
    bodywidth = saturatedPixels(saturatedPixels(g.width() - right) - bodyLeft64);
    if (bodyHeight <= 0 || bodywidth <= 0)
        return;

    if (hasBackColor) {
        g.setForeColor(backColor);
        g.fillRect(double(bodyLeft64), double(bodyTop), bodywidth, bodyHeight);
    }
    bodyLeft = int(bodyLeft64);
    RenderMyTitle(g, bodyLeft, 0, bodywidth, bodyHeight);

    int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    for (const GTSeriesPtr &s : mySeries)
        s->Render(g, bodyLeft, int(bodyTop), insetLeft, insetTop, insetRight, insetBottom, bodywidth,
                  bodyHeight);
    for (const GTLabelPtr &l : myLabels)
        l->Render(g, bodyLeft, int(bodyTop), bodywidth, bodyHeight);
}
