#pragma once
// The map's spherical Mercator projection around a centre at a scale. Drawing,
// hit-testing and the window's PositionToPoint all project through
// MapProjection::project, so that they agree to the bit.

#include "decode/map_point.h"
#include "map/map_line.h"

// The map works with a seven-decimal pi, its quarter and its double.
namespace mapconst {
constexpr double kPi = 3.1415927;
constexpr double kQuarterPi = 0.785398175;
constexpr double kTwoPi = 6.2831854;
} // namespace mapconst

// The Mercator ordinate of a latitude in degrees: ln(tan(pi/4 + phi/2)).
// Not finite at -90 degrees and beyond +-90.
double mercatorOrdinate(double latitude);

// The track point's Mercator ordinate, kept in the point after the first time.
inline double mercatorOrdinate(const MapPointClass &point) {
    if (!(point.mercatorLatitude == point.latitude)) [[unlikely]] {
        point.mercatorOrdinate = mercatorOrdinate(point.latitude);
        point.mercatorLatitude = point.latitude;
    }
    return point.mercatorOrdinate;
}

class MapProjection {
public:
    // mapScale is the width in pixels of 360 degrees of longitude; the centre
    // lands on (width / 2, height / 2).
    MapProjection(double centerLat, double centerLon, double mapScale, double width, double height);

    // Pixel position of a position in degrees, not truncated. x grows east, y
    // south; longitudes do not wrap.
    void project(double latitude, double longitude, double &x, double &y) const {
        projectOrdinate(mercatorOrdinate(latitude), longitude, x, y);
    }
    // A track point's position, from its kept ordinate.
    void project(const MapPointClass &point, double &x, double &y) const {
        projectOrdinate(mercatorOrdinate(point), point.longitude, x, y);
    }
    // The same, from a latitude's Mercator ordinate already worked out.
    void projectOrdinate(double ordinate, double longitude, double &x, double &y) const {
        x = (180 + longitude) * m_pixelsPerDegree - m_offX;
        y = m_offY - ordinate * m_mapScale / mapconst::kTwoPi;
    }

    double mapScale() const { return m_mapScale; }
    double pixelsPerDegree() const { return m_pixelsPerDegree; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double offX() const { return m_offX; }
    double offY() const { return m_offY; }

private:
    double m_mapScale, m_width, m_height;
    double m_pixelsPerDegree; // mapScale / 360
    double m_offX;            // (180 + centerLon) * s - width / 2
    double m_offY;            // mapScale * m(centerLat) / 2pi + height / 2
};

// The whole degrees seen in a picture, used only to skip outlines that lie
// outside it. lonMin/latMin stay 999 and lonMax/latMax -999 when no whole degree
// is inside.
struct MapVisibleRange {
    double lonMin = 999, lonMax = -999;
    double latMin = 999, latMax = -999;

    explicit MapVisibleRange(const MapProjection &p);
    // The bounding box reaches into the range widened by one degree.
    bool shows(const MapLineObject &l) const {
        return l.maxLat > latMin - 1 && l.minLat < latMax + 1 && l.maxLon > lonMin - 1 &&
               l.minLon < lonMax + 1;
    }
};
