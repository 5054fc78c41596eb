/*
 * Implements a series' data side. Construction sets the pen and grid defaults, the two axes and a
 * clock-based name. Each append or removal ends in fixRanges, which scans every X and Y value of
 * every point and pushes the bounds to both axes. Resolution goes to the points either at once or
 * through a pending flag that a paint or passResolutionToPoints clears. For column types, the axis
 * measurements first rebuild the Y range from the data, so that range is in place before the bands
 * are sized.
 */
#include "graph/gt_series.h"

#include "text/numbers.h"

#include <chrono>

namespace {
// The platform clock's tick count: sixtieths of a second of the monotonic clock.
long long clockTicks() {
    using namespace std::chrono;
    // After 2.5 s of the clock, 2,500,000 µs * 60 / 1,000,000 gives 150 ticks.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000000;
}
} // namespace

GTSeries::GTSeries(int type) {
    myDataPoints.clear();
    myType = type;
    myResolution = 72;
    myXAxis = std::make_shared<GTAxis>(2);
    myYAxis = std::make_shared<GTAxis>(1);
    XGridVisible(false);
    YGridVisible(false);
    PenSize(1);
    PenColor(QColor(0, 0, 0));
    GridPenSize(1);
    GridPenColor(QColor(0, 0, 0));
    PlotSymbolSize(2);
    PlotSymbol(0);
    // Two series created within the same tick get the same name, and a lookup by name then finds
    // only the first of them.
    myName = QStringLiteral("Series ") + formatNumber(double(clockTicks()), u"#");
    textFont = QStringLiteral("System");
    textSize = 9;
}

void GTSeries::AddDataValue(double x, double y) {
    myDataPoints.push_back(std::make_shared<GTDataPoint>(x, y));
    fixRanges();
}

void GTSeries::AddDataPoint(const GTDataPointPtr &point) {
    if (!point)
        return;
    myDataPoints.push_back(point);
    fixRanges();
}

void GTSeries::RemoveDataValue(int index) {
    // With no points, Count() - 1 is -1, so every index is rejected.
    if (index < 0 || index > Count() - 1)
        return;
    myDataPoints.erase(myDataPoints.begin() + index);
    fixRanges();
}

void GTSeries::fixRanges() {
    double xMin = myXMin, xMax = myXMax, yMin = myYmin, yMax = myYmax;
    if (!myDataPoints.empty()) {
        const GTDataPoint &first = *myDataPoints.front();
        xMin = xMax = first.XValue();
        yMin = yMax = first.YValue();
    }
    // Strict comparisons: an equal value changes nothing and NaN never wins.
    for (const GTDataPointPtr &point : myDataPoints) {
        const GTDataPoint *p = point.get();
        // A point may hold several X and Y values, and all are scanned: points (1, [2, 5]) and (3,
        // [-1]) give X 1..3 and Y -1..5.
        const int nx = p->XValueCount();
        for (int i = 0; i < nx; ++i) {
            const double v = p->XValue(i);
            if (v < xMin)
                xMin = v;
            if (v > xMax)
                xMax = v;
        }
        const int ny = p->YValueCount();
        for (int i = 0; i < ny; ++i) {
            const double v = p->YValue(i);
            if (v < yMin)
                yMin = v;
            if (v > yMax)
                yMax = v;
        }
    }
    myXMin = xMin;
    myXMax = xMax;
    myYmin = yMin;
    myYmax = yMax;
    myXAxis->SetRange(myXMin, myXMax);
    myYAxis->SetRange(myYmin, myYmax);
}

void GTSeries::SetXRange(double least, double greatest) {
    myXMin = least;
    myXMax = greatest;
    myXAxis->SetRange(least, greatest);
}

void GTSeries::SetYRange(double least, double greatest) {
    myYmin = least;
    myYmax = greatest;
    myYAxis->SetRange(least, greatest);
}

void GTSeries::SwapXY() {
    // Neither the stored ranges nor the axes change; calling fixRanges() afterwards brings them in
    // line with the swapped values.
    for (const GTDataPointPtr &p : myDataPoints)
        p->swapXY();
}

void GTSeries::GridPenColor(const QColor &c) {
    myXAxis->GridPenColor(c);
    myYAxis->GridPenColor(c);
}

void GTSeries::GridPenSize(int v) {
    myXAxis->GridPenSize(v);
    myYAxis->GridPenSize(v);
}

void GTSeries::Resolution(int r) {
    myResolution = r;
    // Setting the flag and passing at once clears it again, so every point is written now rather
    // than during a paint.
    myPointsResolutionPending = true;
    passResolutionToPoints();
    myXAxis->Resolution(r);
    myYAxis->Resolution(r);
}

void GTSeries::ResolutionForPaint(int r) {
    myResolution = r;
    // The points are not touched here; the flag stays set until renderLine or
    // passResolutionToPoints clears it.
    myPointsResolutionPending = true;
    myXAxis->Resolution(r);
    myYAxis->Resolution(r);
}

void GTSeries::passResolutionToPoints() {
    // A second call after the paint finds the flag cleared and does nothing.
    if (!myPointsResolutionPending)
        return;
    myPointsResolutionPending = false;
    const int r = myResolution;
    // Every paint passes the resolution on again; a point that has it already
    // is left unwritten, which spares a long series' memory a write-back.
    const std::size_t n = myDataPoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The points lie apart on the heap: ask for the ones ahead early.
        if (i + kPointsAhead < n)
            __builtin_prefetch(myDataPoints[i + kPointsAhead].get());
        GTDataPoint &p = *myDataPoints[i];
        if (p.Resolution() != r)
            p.Resolution(r);
    }
}

// Stacked columns (3) take the range of the point totals, clustered columns
// (5) that of every Y value; other types keep their Y range. With
// `totalsFromZero` the totals' range always includes 0.
void GTSeries::columnRangePrePass(bool totalsFromZero) {
    if (myType != 3 && myType != 5)
        return;
    double least = 0, greatest = 0;
    if (myType == 3) {
        // Without a seed, least and greatest start at 0, so totals of 4 and 9 give 0..9; with the
        // seed they give 4..9.
        if (!myDataPoints.empty() && !totalsFromZero)
            least = greatest = myDataPoints.front()->YTotal();
        for (const GTDataPointPtr &p : myDataPoints) {
            const double t = p->YTotal();
            if (t < least)
                least = t;
            if (t > greatest)
                greatest = t;
        }
    } else {
        // With no points, both bounds stay 0 and the Y range becomes 0..0.
        if (!myDataPoints.empty())
            least = greatest = myDataPoints.front()->YValue();
        for (const GTDataPointPtr &p : myDataPoints) {
            const int n = p->YValueCount();
            for (int i = 0; i < n; ++i) {
                const double v = p->YValue(i);
                if (v < least)
                    least = v;
                if (v > greatest)
                    greatest = v;
            }
        }
    }
    // This overwrites the stored range, which then holds until the next append or removal.
    SetYRange(least, greatest);
}

int GTSeries::XAxisHeight(int length) {
    // This call passes false and YAxisWidth passes true, so whichever of the two runs last decides
    // whether stacked totals start from 0.
    columnRangePrePass(false);
    return myXAxis->height(length);
}

int GTSeries::YAxisWidth(int length) {
    columnRangePrePass(true);
    return myYAxis->width(length);
}
