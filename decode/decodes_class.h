#pragma once
// One decoded telemetry frame, as the engine's 13-field decode line gives it.
// A plain record; records are shared by reference.

#include <QString>
#include <cstdint>
#include <memory>

struct DecodesClass {
    double elevation = 0;          // degrees, seen from home
    double distance = 0;           // km from home
    double latitude = 0;           // degrees
    double longitude = 0;          // degrees
    double height = 0;             // metres
    QString day;                   // as the engine wrote it
    QString timestampString;       // time of day, as the engine wrote it
    QString ID;                    // the sonde's identifier
    double timestamp = 0;          // never set
    int64_t frame = 0;             // seconds since power-on
    double velocityV = 0;          // m/s
    int64_t velocityDirection = 0; // degrees
    double velocityH = 0;          // m/s
    double direction = 0;          // azimuth from home, degrees
};

using DecodesPtr = std::shared_ptr<DecodesClass>;
