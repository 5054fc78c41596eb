/*
 * Implements the view's drag state changes and the hover read-out. mapHoverTitle asks
 * FindMessageClosestToXY for the nearest track point within 6 pixels under the given projection,
 * then turns that point into title text with mapReadout.
 */
#include "map/map_view.h"

#include "text/numbers.h"

#include <cmath>

bool MapView::mouseDown(int64_t x, int64_t y) {
    lastDragX = x;
    lastDragY = y;
    return true;
}

void MapView::mouseDrag(int64_t x, int64_t y) {
    // k is pixels per degree, so the centre moves by the pointer's travel converted to degrees. At
    // scale 50000, k is about 138.9, and a 139-pixel drag to the left moves the centre about one
    // degree east.
    const double k = mapScale / 360;
    centerLon = centerLon + static_cast<double>(lastDragX - x) / k;
    // Screen y grows downward, so dragging down raises the centre latitude.
    centerLat = centerLat + static_cast<double>(y - lastDragY) / k;
    lastDragX = x;
    lastDragY = y;
}

MapView homeMapView(double homeLat, double homeLon) {
    MapView v;
    v.centerLat = homeLat;
    v.centerLon = homeLon;
    v.mapScale = 50000;
    return v;
}

int64_t FindMessageClosestToXY(const MapProjection &projection, MapTrack track, double x, double y) {
    double best = 99999;
    int64_t result = -1;
    for (size_t i = 0; i < track.size(); ++i) {
        // Null entries are skipped. best starts far above the 6-pixel limit, so only that limit
        // decides which points qualify.
        if (!track[i])
            continue;
        double px, py;
        projection.project(*track[i], px, py);
        const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
        // A point that does not project to a finite position fails both tests.
        if (d < 6 && d < best) {
            best = d;
            result = static_cast<int64_t>(i);
        }
    }
    return result;
}

QString mapReadout(const MapPointClass &point) {
    return point.timestampString + QLatin1Char(' ') + integerToText(point.frame) + QLatin1Char(' ') +
           doubleToText(point.latitude) + QLatin1Char(' ') + doubleToText(point.longitude) +
           QStringLiteral("  ") + doubleToText(point.height);
}

std::optional<QString> mapHoverTitle(const MapProjection &projection, MapTrack track, int64_t x, int64_t y) {
    const int64_t i =
        FindMessageClosestToXY(projection, track, static_cast<double>(x), static_cast<double>(y));
    if (i < 0)
        return std::nullopt;
    return mapReadout(*track[static_cast<size_t>(i)]);
}

QString mapExitTitle() {
    return QStringLiteral("Tolvane");
}
