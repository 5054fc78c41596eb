#include "decode/flight_tracker.h"

#include "text/numbers.h"

#include <cmath>
#include <limits>

double plotXRangeEnd(double frame) {
    return 1000.0 * std::ceil(frame / 1000.0);
}

// Appends (x, y) to a plot series, then sets its Y range to yMin..yMax and its
// X range to 0..plotXRangeEnd(x). AddDataValue would first rescan every point
// for both ranges, which are replaced right after; appending the point directly
// leaves the same points, ranges and axis ranges at a cost that does not grow
// with the track.
void appendPlotPoint(GTSeries &series, double x, double y, double yMin, double yMax) {
    series.myDataPoints.push_back(std::make_shared<GTDataPoint>(x, y));
    series.SetYRange(yMin, yMax);
    series.SetXRange(0, plotXRangeEnd(x));
}

QString plainAltitudeTitle() {
    return QStringLiteral("Radiosonde Altitude Plot");
}

double FlightTracker::frameStep(int64_t frame, int64_t reference) {
    // The distance between two int64 values always fits a uint64; converting
    // that magnitude rounds once, to the nearest Double.
    const auto uf = static_cast<uint64_t>(frame);
    const auto ur = static_cast<uint64_t>(reference);
    if (frame >= reference)
        return static_cast<double>(uf - ur);
    return -static_cast<double>(ur - uf);
}

bool FlightTracker::isNextFrame(int64_t frame, int64_t reference) {
    return reference != std::numeric_limits<int64_t>::max() && frame == reference + 1;
}

void FlightTracker::ProcessDecodeText(const QString &text) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype lineFeed = text.indexOf(u'\n', start);
        if (lineFeed < 0)
            break;
        QString line = text.mid(start, lineFeed - start);
        start = lineFeed + 1;
        if (m_skippingLongLine) {
            // The end of a line that grew too long: it is dropped whole.
            m_skippingLongLine = false;
            continue;
        }
        if (!m_partialLine.isEmpty()) {
            line.prepend(m_partialLine);
            m_partialLine.clear();
        }
        if (line.size() > kMaxDecodeLineBytes)
            continue;
        keepDecodeLine(line);
    }

    // The piece after the last line feed is the start of a line that a later
    // poll completes.
    if (m_skippingLongLine || start >= text.size())
        return;
    m_partialLine += QStringView(text).mid(start);
    if (m_partialLine.size() > kMaxDecodeLineBytes) {
        m_partialLine.clear();
        m_skippingLongLine = true;
    }
}

void FlightTracker::dropPartialLine() {
    m_partialLine.clear();
    m_skippingLongLine = false;
}

void FlightTracker::ProcessDecodeFileLine(const QString &line) {
    keepDecodeLine(line);
}

// Processes a complete line and keeps it, with the running number of the row
// it made (0 for none), so that removing its track point can also remove it.
void FlightTracker::keepDecodeLine(const QString &line) {
    const int64_t numberBefore = lastDecodeUniqueNumber;
    ProcessDecodeLine(line);
    decodeLines.append(line);
    decodeLineNumbers.push_back(lastDecodeUniqueNumber != numberBefore ? lastDecodeUniqueNumber : 0);
}

void FlightTracker::ProcessDecodeLine(const QString &line) {
    DecodesPtr d = parseDecodeLine(line);
    if (!d)
        return;
    // The record must be in decodes before AddDecodeToList: its launch test
    // looks at how many records there are.
    decodes.push_back(d);
    AddDecodeToList(d);
}

void FlightTracker::AddDecodeToList(const DecodesPtr &record) {
    if (!record)
        return;
    const DecodesClass &d = *record;

    ++lastDecodeUniqueNumber;
    if (view != nullptr) {
        const int64_t rows = view->appendDecodeRow(decodeListCells(d, lastDecodeUniqueNumber));
        view->showStatusLabels(statusLabelTexts(d, rows));
    }

    double goodStep = frameStep(d.frame, lastGoodFrameNumber);
    double step = frameStep(d.frame, lastFrameNumber);
    const TrackingLimits limit = limits ? limits() : TrackingLimits{};
    if (d.distance > limit.maximumDistance) {
        goodStep = 0;
        step = 0;
    }
    if (d.height > limit.maxAltitude) {
        goodStep = 0;
        step = 0;
    }

    // A step of 0 or less rejects decodes beyond a limit and frames that do not
    // advance. A good step of 0 gives an infinite or undefined good rate, which
    // fails its test.
    if (step > 0) {
        const double climbRate = (d.height - lastHeight) / step;
        const double goodClimbRate = (d.height - lastGoodHeight) / goodStep;
        if (std::fabs(climbRate) < kMaxClimbRate || std::fabs(goodClimbRate) < kMaxClimbRate)
            addTrackPoint(d, climbRate);
    }

    lastFrameNumber = d.frame;
    lastHeight = d.height;
}

void FlightTracker::addTrackPoint(const DecodesClass &d, double climbRate) {
    auto point = std::make_shared<MapPointClass>();
    point->frame = d.frame;
    point->latitude = d.latitude;
    point->longitude = d.longitude;
    point->height = d.height;
    point->timestampString = d.timestampString;
    point->uniqueNumber = lastDecodeUniqueNumber;

    // An implausible velocity keeps the plot at the previous point's value.
    double v = climbRate;
    if (v < kMinPlottedVelocity || v > kMaxPlottedVelocity)
        v = mapPoints.empty() ? 0 : mapPoints.back()->verticalVelocity;

    const auto x = static_cast<double>(d.frame);
    if (ascentSeries)
        appendPlotPoint(*ascentSeries, x, v, kMinPlottedVelocity, kMaxPlottedVelocity);
    point->verticalVelocity = v;
    mapPoints.push_back(point);
    if (altitudeSeries)
        appendPlotPoint(*altitudeSeries, x, d.height, 0, kAltitudeRangeMax);

    // lastFrameNumber still holds the previous decode's frame here.
    if (isNextFrame(d.frame, lastFrameNumber))
        lastGoodFrameNumber = d.frame;
    lastGoodHeight = d.height;

    // The first record since start or the last reset marks the launch.
    if (decodes.size() == 1) {
        launchLat = d.latitude;
        launchLon = d.longitude;
    }
    landingLat = d.latitude;
    landingLon = d.longitude;
    if (d.height > peakHeight)
        peakHeight = d.height;

    detectBurst();
}

void FlightTracker::detectBurst() {
    if (mapPoints.size() < kBurstMinPoints)
        return;
    // The candidate has kBurstLag newer points, so kBurstWindow points on
    // each side of it are known; the newest ones take no part.
    const size_t k = mapPoints.size() - 1 - kBurstLag;
    const MapPointClass &candidate = *mapPoints[k];
    for (size_t i = k - kBurstWindow; i <= k + kBurstWindow; ++i) {
        if (mapPoints[i]->height > candidate.height)
            return;
    }
    burstLat = candidate.latitude;
    burstLon = candidate.longitude;
    burstFrame = candidate.frame;
    if (altitudeGraph) {
        altitudeGraph->text(plainAltitudeTitle() + QStringLiteral(" - burst ") + doubleToText(peakHeight) +
                            u' ' + doubleToText(burstLat) + u' ' + doubleToText(burstLon));
    }
}
