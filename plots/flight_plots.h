#pragma once
// The two flight plots: altitude and vertical velocity against frame number.
// Builds their graphs and series, paints a graph into a fresh picture, reads out
// the track point under the pointer as a window title, and refills both series
// from the track. Plain functions over the toolkit and the track, so that the
// window only wires them to its canvases.

#include "decode/map_point.h"
#include "draw/drawing.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class PlotKind { Altitude, VerticalVelocity };

// What sets one plot apart from the other.
struct FlightPlotDesign {
    QString title;
    QString yAxisText;
    double yTickIncrement;
    double yMin;
    double yMax;
};
FlightPlotDesign flightPlotDesign(PlotKind kind);

// A graph holding its one series.
struct FlightPlot {
    GTGraphPtr graph;
    GTSeriesPtr series;
};

// Builds the graph and its scatter series with the plot's title, axis texts,
// tick increments, initial X range 0..12 and fixed Y range, grids on.
FlightPlot makeFlightPlot(PlotKind kind);

// Paints one plot on a canvas surface: makes a new transparent 32-bit picture
// of the surface's size and stores it in `picture` before drawing anything, so
// that it holds the latest paint even when drawing stops early. Without a graph
// the blank picture is kept and nothing reaches the surface; otherwise the
// graph draws itself into the picture, which is then drawn at (0, 0).
void paintFlightPlot(GTGraph *graph, std::shared_ptr<Picture> &picture, Surface &g);

// Index of the first track point whose frame lies nearest to `frame` and less
// than 99999 frames from it; -1 when there is none. Distances are taken without
// overflow for any two frames.
int64_t findTrackPointClosestToFrame(const std::vector<MapPointPtr> &track, int64_t frame);

// Where the latest draw put the plot body, and the X range it spans.
struct PlotGeometry {
    int bodyLeft = 0;
    int bodywidth = 0;
    double xMin = 0;
    double xMax = 0;
};

// The frame under pointer position x: the X range's ends are cut to whole
// frames, spread over the body width and rounded to the nearest frame. None
// when the body has no width or the result is not a finite number.
std::optional<int64_t> frameUnderPointer(int64_t x, const PlotGeometry &geometry);

// The window title while the pointer is at x over a plot: the program's name
// for an empty track; none (the title stays) when no frame can be formed or no
// track point is near enough; otherwise the point found's frame with the
// altitude (and, on the vertical-velocity plot, the vertical velocity) around
// it, each rounded to two decimals.
std::optional<QString> plotReadoutTitle(PlotKind kind, const std::vector<MapPointPtr> &track, int64_t x,
                                        const PlotGeometry &geometry);

// The window title once the pointer has left a plot.
QString plotExitTitle();

// Refills both series from the track, in track order: (frame, height) in
// `altitude` and (frame, vertical velocity) in `ascent`. Afterwards both have
// their fixed Y ranges and the X range 0 to the last point's frame rounded up
// to a whole thousand (0..0 for an empty track).
void rebuildPlotSeries(const std::vector<MapPointPtr> &track, GTSeries &altitude, GTSeries &ascent);
