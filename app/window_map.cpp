// The main window's share of the map view: painting the map canvas, panning,
// zooming and the read-out of the track point under the pointer. The logic
// lives in map/; these handlers hand it the window's state and store the result.

#include "app/app.h"
#include "app/canvas_widget.h"
#include "app/main_window.h"
#include "map/map_drawing.h"
#include "map/map_icons.h"
#include "map/map_outlines.h"

#include <algorithm>
#include <climits>

namespace {

// Copies the window's five view fields into a MapView; each handler below works on that copy and
// must hand it back with storeMapView, or its change is lost.
MapView mapViewOf(const Window1 &w) {
    MapView v;
    v.centerLat = w.centerLat;
    v.centerLon = w.centerLon;
    v.mapScale = w.mapScale;
    v.lastDragX = w.lastDragX;
    v.lastDragY = w.lastDragY;
    return v;
}

// Writes back all five fields, the drag position included, so a handler that only zooms still
// stores the drag state it was given.
void storeMapView(Window1 &w, const MapView &v) {
    w.centerLat = v.centerLat;
    w.centerLon = v.centerLon;
    w.mapScale = v.mapScale;
    w.lastDragX = v.lastDragX;
    w.lastDragY = v.lastDragY;
}

// Clamps a 64-bit canvas side into int range: -3 gives 0 and 5,000,000,000 gives 2147483647.
int pictureSide(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX));
}

} // namespace

// ---- Map outlines ------------------------------------------------------------------

void App::ReadMapFiles() {
    ::ReadMapFiles(stateLines, countyLines);
}

// ---- Map canvas ------------------------------------------------------------------------

void Window1::Canvas1_Paint(CanvasWidget *, Surface &g) {
    // The picture is kept in mapPicture so that _EditCopyImage_Action can copy the map as last
    // painted.
    mapPicture = DrawMap(g.width(), g.height());
    g.drawPicture(*mapPicture, 0, 0);
}

void Window1::Canvas1_MouseMove(CanvasWidget *, int64_t x, int64_t y) {
    // The projection uses the canvas's current width and height, the same sizes the paint handler
    // draws at.
    const MapProjection proj = mapViewOf(*this).projection(Canvas1->width(), Canvas1->height());
    // Away from every track point the last read-out stays.
    if (const std::optional<QString> title = mapHoverTitle(proj, mapPoints, x, y))
        setWindowTitle(*title);
}

// The moved view is stored before the repaint is requested, so the next paint draws from the new
// centre.
void Window1::Canvas1_MouseDrag(CanvasWidget *, int64_t x, int64_t y) {
    MapView v = mapViewOf(*this);
    v.mouseDrag(x, y);
    storeMapView(*this, v);
    Canvas1->invalidate();
}

// The view is stored whether or not the press is claimed; the returned flag goes back to the
// canvas, and nothing is repainted here.
bool Window1::Canvas1_MouseDown(CanvasWidget *, int64_t x, int64_t y) {
    MapView v = mapViewOf(*this);
    const bool claimed = v.mouseDown(x, y);
    storeMapView(*this, v);
    return claimed;
}

void Window1::Canvas1_MouseExit(CanvasWidget *) {
    setWindowTitle(mapExitTitle());
}

// The new scale shows only after the repaint that invalidate requests.
bool Window1::_EditZoomIn_Action() {
    MapView v = mapViewOf(*this);
    v.zoomIn();
    storeMapView(*this, v);
    Canvas1->invalidate();
    return true;
}

bool Window1::_EditZoomOut_Action() {
    MapView v = mapViewOf(*this);
    v.zoomOut();
    storeMapView(*this, v);
    Canvas1->invalidate();
    return true;
}

void Window1::PositionToPoint(double lat, double lon, double &x, double &y, double h, double w) {
    ::PositionToPoint(mapViewOf(*this), lat, lon, x, y, h, w);
}

void Window1::DrawPicLatLonCircle(Surface &g, double lat, double lon, Picture &pic) {
    ::DrawPicLatLonCircle(g, mapViewOf(*this), lat, lon, &pic);
}

// The scene takes pointers to the application's outline lists, so those lists must stay alive
// until ::DrawMap returns.
std::shared_ptr<Picture> Window1::DrawMap(int64_t w, int64_t h) {
    MapScene scene;
    scene.view = mapViewOf(*this);
    scene.countyLines = &app().countyLines;
    scene.stateLines = &app().stateLines;
    scene.track = mapPoints;
    scene.launchLat = launchLat;
    scene.launchLon = launchLon;
    scene.burstLat = burstLat;
    scene.burstLon = burstLon;
    scene.landingLat = landingLat;
    scene.landingLon = landingLon;
    scene.homeLat = app().prefsOurLat;
    scene.homeLon = app().prefsOurLon;
    scene.launchIcon = launch1();
    scene.burstIcon = burst1();
    scene.landingIcon = landing1();
    scene.houseIcon = house();
    return ::DrawMap(scene, pictureSide(w), pictureSide(h));
}

int64_t Window1::FindMessageClosestToXY(int64_t x, int64_t y) {
    // Uses the same projection as the hover read-out, so x and y are canvas pixels and the nearest
    // point is measured in the same space.
    const MapProjection proj = mapViewOf(*this).projection(Canvas1->width(), Canvas1->height());
    return ::FindMessageClosestToXY(proj, mapPoints, static_cast<double>(x), static_cast<double>(y));
}
