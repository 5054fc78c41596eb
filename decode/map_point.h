#pragma once
// One accepted track point: a decode that passed the limits and the
// vertical-speed test. The map and the flight plots read these in arrival order.

#include <QString>
#include <cstdint>
#include <limits>
#include <memory>

struct MapPointClass {
    int64_t frame = 0;
    double latitude = 0;
    double longitude = 0;
    // The map's Mercator ordinate of `latitude`, kept by the map when it first
    // projects the point (it depends on the latitude alone and costs a
    // logarithm and a tangent, for every point on every paint otherwise), with
    // the latitude it was worked out for: a changed latitude is worked out
    // again. Next to the position, so that drawing the track reads one
    // cache line a point.
    mutable double mercatorOrdinate = 0;
    mutable double mercatorLatitude = std::numeric_limits<double>::quiet_NaN();
    double height = 0; // metres
    QString timestampString;
    double verticalVelocity = 0; // metres per frame, after the replacement rule
    int64_t uniqueNumber = 0;    // running number of the decode's list row
};

using MapPointPtr = std::shared_ptr<MapPointClass>;
