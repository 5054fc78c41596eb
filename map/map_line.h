#pragma once
// One outline polyline of the map (a state or county border), as read from the
// outline resources, with the bounding box of its coordinates.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct MapLineObject {
    int64_t numCoord = 0; // coordinate pairs added
    double minLat = 9999; // bounds; the seeds stay while the polyline is empty
    double maxLat = -9999;
    double minLon = 9999;
    double maxLon = -9999;
    std::vector<double> lat; // degrees, in resource order
    std::vector<double> lon; // parallel to lat
    // mercatorOrdinate(lat[i]), worked out once by the parser because the map
    // picture needs it for every point on every paint. Parallel to lat when
    // filled; the map computes it itself when it is not.
    std::vector<double> mercator;
    // The least and greatest of mercator, kept by the parser with it so that
    // the map can tell without looking at each point that a polyline lies
    // wholly inside the picture. Infinite while empty or not kept, and NaN
    // once a coordinate or its ordinate is not finite: the map then looks at
    // each point.
    double minMercator = std::numeric_limits<double>::infinity();
    double maxMercator = -std::numeric_limits<double>::infinity();
};

// Polylines are shared: the same one may stand in a list twice or in both lists.
using MapLinePtr = std::shared_ptr<MapLineObject>;
using MapLineList = std::vector<MapLinePtr>;
