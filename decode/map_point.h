#pragma once
// One accepted track point: a decode that passed the limits and the
// vertical-speed test. The map and the flight plots read these in arrival order.

#include <QString>
#include <cstdint>
#include <memory>

struct MapPointClass {
    int64_t frame = 0;
    double latitude = 0;
    double longitude = 0;
    double height = 0; // metres
    QString timestampString;
    double verticalVelocity = 0; // metres per frame, after the replacement rule
    int64_t uniqueNumber = 0;    // running number of the decode's list row
};

using MapPointPtr = std::shared_ptr<MapPointClass>;
