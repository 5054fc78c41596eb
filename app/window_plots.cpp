// The main window's share of the flight plots: the altitude and vertical-velocity
// graphs, their canvases and read-outs, and rebuilding their series from the track.
// The logic lives in plots/; these handlers hand it the window's state.

#include "app/canvas_widget.h"
#include "app/main_window.h"
#include "plots/flight_plots.h"

namespace {

// The body of a plot's latest draw, over the altitude series' X range, which
// both plots share.
PlotGeometry plotGeometry(const GTGraph &graph, const GTSeries &altitudeSeries) {
    return PlotGeometry{graph.bodyLeft, graph.bodywidth, altitudeSeries.XMin(), altitudeSeries.XMax()};
}

void showReadout(Window1 &w, PlotKind kind, const GTGraphPtr &graph, int64_t x) {
    const std::vector<MapPointPtr> &track = w.mapPoints;
    std::optional<QString> title;
    if (track.empty())
        title = plotExitTitle();
    else if (graph && w.aSeries)
        title = plotReadoutTitle(kind, track, x, plotGeometry(*graph, *w.aSeries));
    if (title)
        w.setWindowTitle(*title);
}

} // namespace

void Window1::Canvas2_Paint(CanvasWidget *, Surface &g) {
    paintFlightPlot(grafThing1.get(), altitudePicture, g);
}

void Window1::Canvas2_Open(CanvasWidget *) {
    const FlightPlot plot = makeFlightPlot(PlotKind::Altitude);
    grafThing1 = plot.graph;
    aSeries = plot.series;
}

void Window1::Canvas2_MouseExit(CanvasWidget *) {
    setWindowTitle(plotExitTitle());
}

void Window1::Canvas2_MouseMove(CanvasWidget *, int64_t x, int64_t) {
    showReadout(*this, PlotKind::Altitude, grafThing1, x);
}

void Window1::Canvas3_Open(CanvasWidget *) {
    const FlightPlot plot = makeFlightPlot(PlotKind::VerticalVelocity);
    grafThing2 = plot.graph;
    ascentSeries = plot.series;
}

void Window1::Canvas3_Paint(CanvasWidget *, Surface &g) {
    paintFlightPlot(grafThing2.get(), ascentPicture, g);
}

void Window1::Canvas3_MouseExit(CanvasWidget *) {
    setWindowTitle(plotExitTitle());
}

void Window1::Canvas3_MouseMove(CanvasWidget *, int64_t x, int64_t) {
    showReadout(*this, PlotKind::VerticalVelocity, grafThing2, x);
}

int64_t Window1::FindMessageClosestToXFrameNumber(int64_t frame) {
    return findTrackPointClosestToFrame(mapPoints, frame);
}

void Window1::RebuildGraphSeries() {
    if (aSeries && ascentSeries)
        rebuildPlotSeries(mapPoints, *aSeries, *ascentSeries);
}
