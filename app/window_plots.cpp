// The main window's share of the flight plots: the altitude and vertical-velocity
// graphs, their canvases and read-outs, and rebuilding their series from the track.

#include "app/main_window.h"

void Window1::Canvas2_Paint(CanvasWidget *, Surface &) {}

void Window1::Canvas2_Open(CanvasWidget *) {}

void Window1::Canvas2_MouseExit(CanvasWidget *) {}

void Window1::Canvas2_MouseMove(CanvasWidget *, int64_t, int64_t) {}

void Window1::Canvas3_Open(CanvasWidget *) {}

void Window1::Canvas3_Paint(CanvasWidget *, Surface &) {}

void Window1::Canvas3_MouseExit(CanvasWidget *) {}

void Window1::Canvas3_MouseMove(CanvasWidget *, int64_t, int64_t) {}

int64_t Window1::FindMessageClosestToXFrameNumber(double) {
    return -1;
}

void Window1::RebuildGraphSeries() {}
