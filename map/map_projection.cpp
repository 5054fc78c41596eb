#include "map/map_projection.h"

#include <cmath>

using namespace mapconst;

double mercatorOrdinate(double latitude) {
    return std::log(std::tan(kQuarterPi + latitude * kPi / 180 / 2));
}

MapProjection::MapProjection(double centerLat, double centerLon, double mapScale, double width, double height)
    : m_mapScale(mapScale), m_width(width), m_height(height), m_pixelsPerDegree(mapScale / 360),
      m_offX((180 + centerLon) * m_pixelsPerDegree - width / 2),
      m_offY(mapScale * mercatorOrdinate(centerLat) / kTwoPi + height / 2) {}

MapVisibleRange::MapVisibleRange(const MapProjection &p) {
    for (int l = -180; l <= 180; ++l) {
        const double x = (l + 180) * p.pixelsPerDegree() - p.offX();
        if (x > 0 && lonMin == 999)
            lonMin = l;
        if (x < p.width())
            lonMax = l;
    }
    // At -90 the ordinate is -infinity (y = +infinity); at 90 the seven-decimal
    // pi puts the angle past a right angle and y is NaN, which fails both tests.
    for (int k = -90; k <= 90; ++k) {
        const double y = p.offY() - mercatorOrdinate(k) * p.mapScale() / kTwoPi;
        if (y < p.height() && latMin == 999)
            latMin = k;
        if (y > 0)
            latMax = k;
    }
}
