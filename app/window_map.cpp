// The main window's share of the map view: painting the map canvas, panning,
// zooming and the read-out of the track point under the pointer.

#include "app/app.h"
#include "app/main_window.h"

// ---- Map outlines ------------------------------------------------------------------

void App::ReadMapFiles() {}

// ---- Map canvas ------------------------------------------------------------------------

void Window1::Canvas1_Paint(CanvasWidget *, Surface &) {}

void Window1::Canvas1_MouseMove(CanvasWidget *, int64_t, int64_t) {}

void Window1::Canvas1_MouseDrag(CanvasWidget *, int64_t, int64_t) {}

bool Window1::Canvas1_MouseDown(CanvasWidget *, int64_t, int64_t) {
    return false;
}

void Window1::Canvas1_MouseExit(CanvasWidget *) {}

bool Window1::_EditZoomIn_Action() {
    return true;
}

bool Window1::_EditZoomOut_Action() {
    return true;
}

void Window1::PositionToPoint(double, double, double &x, double &y, double, double) {
    x = 0;
    y = 0;
}

void Window1::DrawPicLatLonCircle(Surface &, double, double, Picture &) {}

std::shared_ptr<Picture> Window1::DrawMap(int64_t, int64_t) {
    return nullptr;
}

int64_t Window1::FindMessageClosestToXY(int64_t, int64_t) {
    return -1;
}
