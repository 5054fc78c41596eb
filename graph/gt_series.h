#pragma once
// A data series of the graph toolkit: an ordered list of data points, a stored
// X and Y range that every append or removal recomputes from all points, a pen,
// a plot symbol, a chart type and an X and a Y axis of its own. A graph asks it
// for the depth of its axis bands and then has it draw itself into the plot body.

#include "draw/drawing.h"
#include "graph/gt_axis.h"
#include "graph/gt_data_point.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

// Gives the column, bar and pie charts the colour of the segment or slice with
// an index.
class GTColorTableProvider {
public:
    virtual ~GTColorTableProvider() = default;
    virtual QColor getColor(int index) = 0;
};
using GTColorTableProviderPtr = std::shared_ptr<GTColorTableProvider>;

class GTSeries {
public:
    // How far ahead a pass over a long series asks for its points.
    static constexpr std::size_t kPointsAhead = 16;

    // Chart types: 0 line, 1 area, 2 scatter, 3 stacked columns, 4 percent
    // columns, 5 clustered columns, 6 stacked bars, 7 percent bars, 8 clustered
    // bars, 9 pie; any other value draws grids, baselines and axes only.
    explicit GTSeries(int type);

    // Appends a new point (x, y), then recomputes both ranges.
    void AddDataValue(double x, double y);
    // Appends the point object itself (no copy), then recomputes both ranges. No
    // point adds nothing.
    void AddDataPoint(const GTDataPointPtr &point);
    // Removes the point at `index` and recomputes the ranges; an index outside
    // 0..Count()-1 does nothing.
    void RemoveDataValue(int index);
    // Recomputes both ranges from all points (seeded from point 0; a value that
    // is not a number never replaces a bound) and gives them to the axes. With
    // no points the stored ranges stay and are given to the axes again.
    void fixRanges();
    // Store a range as given (unchecked) and give it to the axis. It holds until
    // the next append or removal.
    void SetXRange(double least, double greatest);
    void SetYRange(double least, double greatest);
    // Exchanges the X and Y values of every point; ranges stay as they are.
    void SwapXY();

    // Draws grids, baselines, the chart and both axes around the plot body
    // (x, y, w, h), stacking the axis bands outside the insets already taken and
    // growing them.
    void Render(Surface &g, int x, int y, int &left, int &top, int &right, int &bottom, int w, int h);
    // Depth of the X axis band and width of the Y axis band for an axis of that
    // length. For stacked and clustered columns they first set the Y range from
    // the data.
    int XAxisHeight(int length);
    int YAxisWidth(int length);

    GTAxisPtr XAxis() const { return myXAxis; }
    GTAxisPtr YAxis() const { return myYAxis; }

    void PenColor(const QColor &c) { myPenColor = c; }
    QColor PenColor() const { return myPenColor; }
    void PenSize(int v) { myPenSize = v; }
    int PenSize() const { return myPenSize; }
    // 0 none, 1 open circle, 2 filled circle, 3 open square, 4 filled square.
    void PlotSymbol(int v) { myPlotSymbol = v; }
    // A picture held as plot symbol; kept but never drawn.
    void PlotSymbol(std::shared_ptr<Picture> p) { myCustomPlotPict = std::move(p); }
    void PlotSymbolSize(int v) { myPlotSymbolSize = v; }
    int PlotSymbolSize() const { return myPlotSymbolSize; }
    void XGridVisible(bool v) { myXGridVisible = v; }
    bool XGridVisible() const { return myXGridVisible; }
    void YGridVisible(bool v) { myYGridVisible = v; }
    bool YGridVisible() const { return myYGridVisible; }
    // Passed on to the X axis, then the Y axis.
    void GridPenColor(const QColor &c);
    void GridPenSize(int v);
    // Stored, then passed to every point in order, then to the X and Y axes.
    void Resolution(int r);
    // For a graph's paint: stores the resolution and passes it to the axes at
    // once, and to the points during the paint's own pass over them (a line
    // chart reads every point anyway). passResolutionToPoints() passes it to
    // any point not reached yet; the graph calls it when its paint ends.
    void ResolutionForPaint(int r);
    void passResolutionToPoints();
    int Resolution() const { return myResolution; }
    void Name(const QString &n) { myName = n; }
    QString Name() const { return myName; }
    double XMax() const { return myXMax; }
    double XMin() const { return myXMin; }
    double YMax() const { return myYmax; }
    double YMin() const { return myYmin; }
    int Count() const { return int(myDataPoints.size()); }
    void Type(int t) { myType = t; }
    int Type() const { return myType; }
    void colorTable(GTColorTableProviderPtr p) { myColorTableProvider = std::move(p); }

    // The points in order of addition. Callers may empty it directly, which
    // changes no range.
    std::vector<GTDataPointPtr> myDataPoints;
    bool dataLabelsVisible = false;
    QString textFont = QStringLiteral("System");
    int textSize = 9;

private:
    void renderLine(Surface &g, int x, int y, int w, int h);
    void renderArea(Surface &g, int x, int y, int w, int h);
    void renderScatter(Surface &g, int x, int y, int w, int h);
    void renderSymbol(Picture &p, int x, int y);
    void renderScatter1(Surface &g, int x, int y, int w, int h);
    void renderTotalColumn(Surface &g, int x, int y, int w, int h);
    void renderPercentColumn(Surface &g, int x, int y, int w, int h);
    void renderClusteredColumn(Surface &g, int x, int y, int w, int h);
    void renderTotalBar(Surface &g, int x, int y, int w, int h);
    void renderPercentBar(Surface &g, int x, int y, int w, int h);
    void renderClusteredBar(Surface &g, int x, int y, int w, int h);
    void renderPie(Surface &g, int x, int y, int w, int h);
    void columnRangePrePass(bool totalsFromZero);
    void renderLabels(Surface &g, int x, int y, int w, int h);

    GTAxisPtr myXAxis;
    GTAxisPtr myYAxis;
    int myPenSize = 1;
    QColor myPenColor{0, 0, 0};
    int myType = 0;
    double myXMax = 0;
    double myXMin = 0;
    double myYmax = 0;
    double myYmin = 0;
    int myPlotSymbol = 0;
    std::shared_ptr<Picture> myCustomPlotPict;
    int myPlotSymbolSize = 2;
    bool myXGridVisible = false;
    bool myYGridVisible = false;
    int myResolution = 72;
    // The points still lack the resolution given by ResolutionForPaint().
    bool myPointsResolutionPending = false;
    QString myName;
    GTColorTableProviderPtr myColorTableProvider;
};
using GTSeriesPtr = std::shared_ptr<GTSeries>;
