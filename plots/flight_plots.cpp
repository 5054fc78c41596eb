#include "plots/flight_plots.h"

#include "decode/flight_tracker.h"
#include "text/numbers.h"

#include <QColor>
#include <cmath>

namespace {

// A track point is read out only when it lies closer than this many frames to
// the frame under the pointer.
constexpr double kReadoutReach = 99999;

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// The values shown for the point found: the frame and the mean of the
// neighbouring points' heights and vertical velocities.
struct Readout {
    int64_t frame;
    double height;
    double verticalVelocity;
};

Readout readoutAt(const std::vector<MapPointPtr> &track, size_t index) {
    const size_t n = track.size();
    if (n == 1)
        return {track[0]->frame, track[0]->height, track[0]->verticalVelocity};
    if (n == 2) {
        // The frame of the point found, with the mean of both points.
        return {track[index]->frame, (track[1]->height + track[0]->height) / 2,
                (track[1]->verticalVelocity + track[0]->verticalVelocity) / 2};
    }
    // The neighbours on both sides; at either end the point itself stands in
    // for the missing neighbour.
    const MapPointClass &lo = *track[index == 0 ? 0 : index - 1];
    const MapPointClass &hi = *track[index + 1 >= n ? n - 1 : index + 1];
    return {track[index]->frame, (hi.height + lo.height) / 2,
            (hi.verticalVelocity + lo.verticalVelocity) / 2};
}

// A read-out value rounded to two decimals, half away from zero, so that its
// text shows no binary rounding residue ("31195.95", not "31195.949999999997").
// Values too large to carry a fraction are left as they are; a value that
// rounds to zero shows no sign.
double readoutValue(double v) {
    if (!(std::fabs(v) < 1e15))
        return v;
    return std::round(v * 100) / 100 + 0.0;
}

} // namespace

FlightPlotDesign flightPlotDesign(PlotKind kind) {
    if (kind == PlotKind::Altitude)
        return {plainAltitudeTitle(), QStringLiteral("Altitude (meters)"), 5000, 0,
                FlightTracker::kAltitudeRangeMax};
    return {QStringLiteral("Radiosonde Vertical Velocity Plot"),
            QStringLiteral("Vertical Velocity (meters per second)"), 10, FlightTracker::kMinPlottedVelocity,
            FlightTracker::kMaxPlottedVelocity};
}

FlightPlot makeFlightPlot(PlotKind kind) {
    const FlightPlotDesign design = flightPlotDesign(kind);

    auto graph = std::make_shared<GTGraph>();
    graph->text(design.title);
    graph->textColor = kBlack;
    graph->textFont = QStringLiteral("Times");
    graph->textSize(32);
    graph->titleBottomMargin(10);
    graph->titleVisible = true;

    // A scatter series: its points joined in list order, no plot symbol.
    auto series = std::make_shared<GTSeries>(2);
    series->GridPenSize(1);
    series->GridPenColor(kBlack);
    series->Name(QStringLiteral("scroller"));
    series->PenColor(kBlue);

    GTAxis &xAxis = *series->XAxis();
    xAxis.text(QStringLiteral("Frame number (seconds since power on)"));
    xAxis.top(false);
    xAxis.ticksAreValues(false);
    xAxis.tickLabelsVisible(true);
    xAxis.tickIncrement(1000);

    GTAxis &yAxis = *series->YAxis();
    yAxis.text(design.yAxisText);
    yAxis.right(false);
    yAxis.tickLabelsVisible(true);
    yAxis.tickLabelsVertical(false);
    yAxis.tickIncrement(design.yTickIncrement);

    series->SetXRange(0, 12);
    series->SetYRange(design.yMin, design.yMax);
    graph->addSeries(series);
    series->XGridVisible(true);
    series->YGridVisible(true);
    return {graph, series};
}

void paintFlightPlot(GTGraph *graph, std::shared_ptr<Picture> &picture, Surface &g) {
    picture = pictureFactory().newPicture(g.width(), g.height(), 32);
    picture->transparent = true;
    if (graph == nullptr)
        return;
    graph->Draw(*picture->surface());
    g.drawPicture(*picture, 0, 0);
}

int64_t findTrackPointClosestToFrame(const std::vector<MapPointPtr> &track, int64_t frame) {
    double best = kReadoutReach;
    int64_t result = -1;
    for (size_t i = 0; i < track.size(); ++i) {
        const double d = std::fabs(FlightTracker::frameStep(track[i]->frame, frame));
        // Strictly nearer: of points at the same distance the first one wins.
        if (d < best) {
            best = d;
            result = static_cast<int64_t>(i);
        }
    }
    return result;
}

std::optional<int64_t> frameUnderPointer(int64_t x, const PlotGeometry &geometry) {
    if (geometry.bodywidth <= 0 || !std::isfinite(geometry.xMin) || !std::isfinite(geometry.xMax))
        return std::nullopt;
    const int64_t xmin = doubleToInteger(geometry.xMin);
    const int64_t xmax = doubleToInteger(geometry.xMax);
    // Both differences are formed in whole numbers and only then as Doubles,
    // without overflow at any value.
    const double ratio = FlightTracker::frameStep(xmax, xmin) / geometry.bodywidth;
    const double frame = std::round(FlightTracker::frameStep(x, geometry.bodyLeft) * ratio + double(xmin));
    if (!std::isfinite(frame))
        return std::nullopt;
    return doubleToInteger(frame);
}

std::optional<QString> plotReadoutTitle(PlotKind kind, const std::vector<MapPointPtr> &track, int64_t x,
                                        const PlotGeometry &geometry) {
    if (track.empty())
        return plotExitTitle();
    const std::optional<int64_t> frame = frameUnderPointer(x, geometry);
    if (!frame)
        return std::nullopt;
    const int64_t index = findTrackPointClosestToFrame(track, *frame);
    if (index < 0)
        return std::nullopt;

    const Readout r = readoutAt(track, static_cast<size_t>(index));
    const QString frameText = QStringLiteral("Frame: ") + integerToText(r.frame);
    const QString heightText = doubleToText(readoutValue(r.height)) + QStringLiteral(" m");
    if (kind == PlotKind::Altitude)
        return frameText + QStringLiteral("  Altitude: ") + heightText;
    return frameText + QStringLiteral("  Vertical Velocity: ") +
           doubleToText(readoutValue(r.verticalVelocity)) + QStringLiteral(" m   at Altitude: ") + heightText;
}

QString plotExitTitle() {
    return QStringLiteral("Tolvane");
}

void rebuildPlotSeries(const std::vector<MapPointPtr> &track, GTSeries &altitude, GTSeries &ascent) {
    // Emptying the point lists keeps the ranges; they are all set below. The
    // points go straight into the lists: a range recomputed after every point
    // would be replaced at the end anyway, and would make the rebuild's cost
    // grow with the square of the track's length.
    altitude.myDataPoints.clear();
    ascent.myDataPoints.clear();
    altitude.myDataPoints.reserve(track.size());
    ascent.myDataPoints.reserve(track.size());
    for (const MapPointPtr &p : track) {
        const auto frame = static_cast<double>(p->frame);
        ascent.myDataPoints.push_back(std::make_shared<GTDataPoint>(frame, p->verticalVelocity));
        altitude.myDataPoints.push_back(std::make_shared<GTDataPoint>(frame, p->height));
    }

    const double last = plotXRangeEnd(track.empty() ? 0.0 : static_cast<double>(track.back()->frame));
    ascent.SetYRange(FlightTracker::kMinPlottedVelocity, FlightTracker::kMaxPlottedVelocity);
    ascent.SetXRange(0, last);
    altitude.SetYRange(0, FlightTracker::kAltitudeRangeMax);
    altitude.SetXRange(0, last);
}
