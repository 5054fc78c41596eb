#include "graph/chart_line.h"
#include "graph/gt_general_purpose.h"
#include "graph/gt_series.h"

#include <algorithm>

namespace {

// Maps the series' stored ranges onto a plot body of w x h pixels, Y growing
// downward. A zero range maps one axis unit to one pixel.
struct PlotScale {
    double xMin, yMin, xs, ys, h;
    double px(const GTDataPoint &p) const { return (p.XValue() - xMin) * xs; }
    double py(const GTDataPoint &p) const { return h - (p.YValue() - yMin) * ys; }
};

PlotScale plotScale(double xMin, double xMax, double yMin, double yMax, int w, int h) {
    const double dx = xMax - xMin;
    const double dy = yMax - yMin;
    return PlotScale{xMin, yMin, dx == 0 ? 1.0 : w / dx, dy == 0 ? 1.0 : h / dy, double(h)};
}

} // namespace

void GTSeries::Render(Surface &g, int x, int y, int &left, int &top, int &right, int &bottom, int w, int h) {
    // A line chart passes the resolution to the points as it draws them; the
    // other charts' points have it before anything is drawn.
    if (myType != 0 && myType != 2)
        passResolutionToPoints();
    // Axes whose ticks are values work from this drawing's points.
    myXAxis->ClearTickValues();
    myYAxis->ClearTickValues();
    if (myXAxis->ticksAreValues())
        myXAxis->TickValues(myDataPoints);
    if (myYAxis->ticksAreValues())
        myYAxis->TickValues(myDataPoints);

    if (myXGridVisible)
        myXAxis->renderGrid(g, x, y, w, h);
    if (myYGridVisible)
        myYAxis->renderGrid(g, x, y, w, h);
    if (myXGridVisible)
        myXAxis->renderBaseline(g, x, y, w, h);
    if (myYGridVisible)
        myYAxis->renderBaseline(g, x, y, w, h);

    switch (myType) {
    case 0:
        renderLine(g, x, y, w, h);
        break;
    case 1:
        renderArea(g, x, y, w, h);
        break;
    case 2:
        renderScatter(g, x, y, w, h);
        break;
    case 3:
        renderTotalColumn(g, x, y, w, h);
        break;
    case 4:
        renderPercentColumn(g, x, y, w, h);
        break;
    case 5:
        renderClusteredColumn(g, x, y, w, h);
        break;
    case 6:
        renderTotalBar(g, x, y, w, h);
        break;
    case 7:
        renderPercentBar(g, x, y, w, h);
        break;
    case 8:
        renderClusteredBar(g, x, y, w, h);
        break;
    case 9:
        // A pie has no axes and takes no band.
        renderPie(g, x, y, w, h);
        return;
    default:
        break;
    }

    // An axis on the top or left is measured for the body just before it is
    // drawn; one on the bottom or right is drawn with its layout measurement and
    // measured afterwards for the inset.
    if (myXAxis->top())
        top += myXAxis->height(w);
    if (myYAxis->left())
        left += myYAxis->width(h);
    if (myXAxis->top())
        myXAxis->render(g, x, y - top, w);
    else
        myXAxis->render(g, x, y + h + bottom, w);
    if (myYAxis->left())
        myYAxis->render(g, x - left, y, h);
    else
        myYAxis->render(g, x + w + right, y, h);
    if (myXAxis->bottom())
        bottom += myXAxis->height(w);
    if (myYAxis->right())
        right += myYAxis->width(h);
}

void GTSeries::renderLine(Surface &g, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    const auto picture = pictureFactory().newPicture(w, h, 0);
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const PlotScale sc = plotScale(myXMin, myXMax, myYmin, myYmax, w, h);
    const bool symbols = myPlotSymbol >= 1 && myPlotSymbol <= 4;
    const double width = myPenSize * s;
    // Symbols lie between the segments, each over the line that reaches its
    // point and under the one that leaves it, so with symbols every segment
    // is kept in its own run.
    ChartLineBuilder line(*picture, myPenColor, width,
                          !symbols && columnReductionKeepsPixels(myPenColor, width), x, y);
    if (symbols)
        picture->shapes.reserve(myDataPoints.size());
    bool first = true;
    // This pass also passes a pending resolution to the points, in the same
    // visit to each point's memory.
    const bool passResolution = myPointsResolutionPending;
    myPointsResolutionPending = false;
    const int r = myResolution;
    const std::size_t n = myDataPoints.size();
    // The points are read a block at a time in a loop of loads alone, which
    // keeps many of them on their way from memory at once, and then drawn
    // from the block.
    constexpr std::size_t kBlock = 64;
    double xs[kBlock], ys[kBlock];
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t count = std::min(kBlock, n - start);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            if (i + kPointsAhead < n)
                __builtin_prefetch(myDataPoints[i + kPointsAhead].get());
            GTDataPoint &p = *myDataPoints[i];
            if (passResolution && p.Resolution() != r)
                p.Resolution(r);
            xs[k] = sc.px(p);
            ys[k] = sc.py(p);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const double X = xs[k], Y = ys[k];
            // The line starts with a segment from the first point to itself,
            // so that a lone point shows.
            if (first)
                line.add(X, Y);
            first = false;
            line.add(X, Y);
            if (symbols) {
                line.split();
                renderSymbol(*picture, toPixel(X), toPixel(Y));
            }
        }
    }
    line.finish();
    g.drawPicture(*picture, x, y);
    if (dataLabelsVisible)
        renderLabels(g, x, y, w, h);
}

void GTSeries::renderScatter(Surface &g, int x, int y, int w, int h) {
    renderLine(g, x, y, w, h);
}

void GTSeries::renderArea(Surface &g, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    const auto picture = pictureFactory().newPicture(w, h, 0);
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const PlotScale sc = plotScale(myXMin, myXMax, myYmin, myYmax, w, h);
    VectorShape figure;
    figure.kind = VectorShape::Kind::Figure;
    figure.borderColor = myPenColor;
    figure.fillColor = myPenColor;
    figure.borderWidth = myPenSize * s;
    // The outline's coordinates are single precision.
    auto vertex = [](double vx, double vy) { return QPointF(float(vx), float(vy)); };
    figure.points.push_back(vertex(0, h));
    bool first = true;
    for (const GTDataPointPtr &p : myDataPoints) {
        const double X = sc.px(*p);
        const double Y = sc.py(*p);
        if (first) {
            // The first point also adds a segment from itself to itself.
            figure.points.push_back(vertex(X, Y));
            first = false;
        }
        figure.points.push_back(vertex(X, Y));
        renderSymbol(*picture, toPixel(X), toPixel(Y));
        p->Render(*picture, toPixel(X), toPixel(Y));
    }
    figure.points.push_back(vertex(w, h));
    figure.points.push_back(vertex(0, h));
    // Appended last, the figure lies over the symbols and labels above.
    picture->shapes.push_back(std::move(figure));
    g.drawPicture(*picture, x, y);
    if (dataLabelsVisible)
        renderLabels(g, x, y, w, h);
}

void GTSeries::renderScatter1(Surface &g, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    const auto picture = pictureFactory().newPicture(w, h, 0);
    const PlotScale sc = plotScale(myXMin, myXMax, myYmin, myYmax, w, h);
    for (const GTDataPointPtr &p : myDataPoints)
        renderSymbol(*picture, toPixel(sc.px(*p)), toPixel(sc.py(*p)));
    g.drawPicture(*picture, x, y);
    if (dataLabelsVisible)
        renderLabels(g, x, y, w, h);
}

// Every point's text label, placed by the point's own fit rule into a picture
// of the plot body's size drawn over the chart.
void GTSeries::renderLabels(Surface &g, int x, int y, int w, int h) {
    const auto labels = pictureFactory().newPicture(w, h, 0);
    const PlotScale sc = plotScale(myXMin, myXMax, myYmin, myYmax, w, h);
    for (const GTDataPointPtr &p : myDataPoints)
        p->Render(*labels, toPixel(sc.px(*p)), toPixel(sc.py(*p)));
    g.drawPicture(*labels, x, y);
}

void GTSeries::renderSymbol(Picture &p, int x, int y) {
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    VectorShape shape;
    if (myPlotSymbol == 1) {
        shape.kind = VectorShape::Kind::Oval;
        shape.fillOpacity = 0;
    } else if (myPlotSymbol == 2) {
        shape.kind = VectorShape::Kind::Oval;
        shape.fillColor = myPenColor;
    } else if (myPlotSymbol == 4) {
        shape.kind = VectorShape::Kind::Rect;
        shape.fillColor = myPenColor;
        shape.fillOpacity = 100;
    } else if (myPlotSymbol == 3) {
        shape.kind = VectorShape::Kind::Rect;
        shape.fillColor = myPenColor;
        shape.fillOpacity = 0;
    } else {
        return;
    }
    shape.x = x;
    shape.y = y;
    shape.width = shape.height = myPlotSymbolSize * s;
    shape.borderColor = myPenColor;
    shape.borderOpacity = 100;
    shape.borderWidth = s;
    p.shapes.push_back(std::move(shape));
}
