#pragma once
// The map picture: county outlines, state outlines, the track as red dots, a
// frame, then the launch, burst, landing and home icons, all placed by the
// map's projection. Positions that do not project to finite pixels are left
// out, and line segments far outside the picture are clipped or skipped, so that
// a pole, a centre dragged past +-90 degrees or a huge zoom never fails a paint.
// An outline point on the very pixel of the point before adds no line.

#include "draw/drawing.h"
#include "map/map_line.h"
#include "map/map_view.h"

#include <memory>

// Everything one map picture shows. The lists and the track are read, not copied.
struct MapScene {
    MapView view;
    const MapLineList *countyLines = nullptr;
    const MapLineList *stateLines = nullptr;
    MapTrack track;
    // Flight positions in degrees; a position with a 0 coordinate is not found yet.
    double launchLat = 0, launchLon = 0;
    double burstLat = 0, burstLon = 0;
    double landingLat = 0, landingLon = 0;
    double homeLat = 0, homeLon = 0;
    // Icon pictures; a missing one is not drawn.
    std::shared_ptr<const Picture> launchIcon, burstIcon, landingIcon, houseIcon;
};

// A new picture of width x height with the map (depth 32, transparent where
// nothing is drawn).
std::shared_ptr<Picture> DrawMap(const MapScene &scene, int width, int height);

// Projects a position for a surface of the given height and width; the height
// comes first.
void PositionToPoint(const MapView &view, double latitude, double longitude, double &x, double &y,
                     double height, double width);

// Draws the picture at its own size centred on the projected position.
void DrawPicLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude,
                         const Picture *picture);

// Red position marks, projected for the surface; each leaves the foreground red.
void DrawLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude);
void DrawSmallLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude);
void DrawToSmallLatLonCircle(Surface &g, const MapView &view, double latitude1, double longitude1,
                             double latitude2, double longitude2);

// Great-circle distance in km between two positions in degrees; writes the
// azimuth in degrees to `azimuth`.
double GreatCircle(double latitude1, double longitude1, double latitude2, double longitude2, double &azimuth);
