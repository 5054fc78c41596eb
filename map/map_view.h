#pragma once
// The map's view state and what the mouse and the zoom commands do to it, and
// the hover read-out of the track point under the pointer. Plain state changes:
// the window forwards its events here and repaints afterwards.

#include "decode/map_point.h"
#include "map/map_projection.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

using MapTrack = std::span<const MapPointPtr>;

struct MapView {
    double centerLat = 0; // degrees shown at the centre of the canvas
    double centerLon = 0;
    double mapScale = 0;   // pixels per 360 degrees of longitude
    int64_t lastDragX = 0; // pointer position at the last press or drag step
    int64_t lastDragY = 0;

    MapProjection projection(double width, double height) const {
        return MapProjection(centerLat, centerLon, mapScale, width, height);
    }

    // Starts a drag; returns true so that the drag steps that follow come here.
    bool mouseDown(int64_t x, int64_t y);
    // One pan step: the map follows the pointer horizontally, and moves by the
    // same degrees per pixel vertically (no Mercator correction).
    void mouseDrag(int64_t x, int64_t y);
    void zoomIn() { mapScale = 1.3 * mapScale; }
    void zoomOut() { mapScale = mapScale / 1.3; }
};

// The view the window opens with: centred on home at scale 50,000.
MapView homeMapView(double homeLat, double homeLon);

// Index of the track point whose projected position lies nearest to (x, y) and
// less than 6 pixels from it, or -1. Of equally near points the earliest wins.
int64_t FindMessageClosestToXY(const MapProjection &projection, MapTrack track, double x, double y);

// "time frame latitude longitude  height" of one track point.
QString mapReadout(const MapPointClass &point);

// The window title while the pointer is at (x, y): the read-out of the point
// under it, or nothing when no point is near (the title then stays as it is).
std::optional<QString> mapHoverTitle(const MapProjection &projection, MapTrack track, int64_t x, int64_t y);

// The title the window gets back when the pointer leaves the map.
QString mapExitTitle();
