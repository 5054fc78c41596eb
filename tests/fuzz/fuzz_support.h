#pragma once
// What the decode fuzz targets share: a flight tracker wired as the main
// window wires it, with both plot series and a list that only counts its rows.

#include "decode/flight_tracker.h"

#include <memory>

class CountingDisplay : public DecodeDisplay {
public:
    int64_t appendDecodeRow(const QStringList &) override { return ++rows; }
    void showStatusLabels(const StatusLabelTexts &) override {}
    int64_t rows = 0;
};

struct FuzzFlight {
    CountingDisplay display;
    FlightTracker tracker;
    FuzzFlight() {
        tracker.view = &display;
        tracker.altitudeGraph = std::make_shared<GTGraph>();
        tracker.altitudeSeries = std::make_shared<GTSeries>(0);
        tracker.ascentSeries = std::make_shared<GTSeries>(0);
        tracker.altitudeGraph->addSeries(tracker.altitudeSeries);
        tracker.limits = [] { return TrackingLimits{250, 40000}; };
    }
};
