#pragma once
// Follows one flight from the engine's decode text: keeps the decode records and
// raw lines, lists every decode, decides which decodes become track points, and
// finds the launch, landing, peak and burst positions. Runs without a window;
// the window forwards its decode methods here and shows what the view receives.

#include "decode/decode_line.h"
#include "decode/decodes_class.h"
#include "decode/map_point.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The decode list and the status labels, as the tracker writes them.
class DecodeDisplay {
public:
    virtual ~DecodeDisplay() = default;
    // Appends a row with these cells, selects it and returns the number of rows
    // in the list afterwards.
    virtual int64_t appendDecodeRow(const QStringList &cells) = 0;
    // Shows the twelve status label texts.
    virtual void showStatusLabels(const StatusLabelTexts &texts) = 0;
};

// A decode lying farther than maximumDistance (km) or higher than maxAltitude
// (m) never becomes a track point. A decode exactly at a limit passes.
struct TrackingLimits {
    double maximumDistance = std::numeric_limits<double>::infinity();
    double maxAltitude = std::numeric_limits<double>::infinity();
};

// The upper end of the plots' X range for a latest frame: the frame rounded up
// to a whole thousand, 1000 x ceil(frame / 1000). The X axis steps its ticks
// by 1000 frames, so with this end every tick label stands at its own frame.
double plotXRangeEnd(double frame);

// Appends the point (x, y) to a plot series and sets its ranges to
// 0..plotXRangeEnd(x) and yMin..yMax, with the same result as AddDataValue,
// SetYRange and SetXRange in that order but without rescanning the points
// already there.
void appendPlotPoint(GTSeries &series, double x, double y, double yMin, double yMax);

// Title the altitude graph carries until a burst is found.
QString plainAltitudeTitle();

class FlightTracker {
public:
    // Cuts the text of one engine poll at line feeds; each complete line goes
    // to ProcessDecodeLine and is then kept in decodeLines. Whatever follows the
    // last line feed is the start of a line the next poll completes: it is
    // carried over and joined to the front of the next poll's text. A line
    // longer than kMaxDecodeLineBytes is dropped whole, however many polls it
    // spans, so the carried text never grows beyond that bound.
    void ProcessDecodeText(const QString &text);

    // Forgets the start of a line held from the engine's last poll (and the
    // rest of a too-long line still being dropped), so that nothing of one
    // stream is joined to the first line of the next. For when the engine's
    // text starts anew (a WAVE file or live input starting) or loses the held
    // line's continuation (a poll's text dropped). A reset of the flight
    // (resetFlight: Clear Decodes, Open Decodes) keeps it.
    void dropPartialLine();

    // A line of a decode file: goes to ProcessDecodeLine and is then kept in
    // decodeLines, as a line from the engine is.
    void ProcessDecodeFileLine(const QString &line);

    // Makes a record of a 13-field line, appends it to decodes and hands it to
    // AddDecodeToList. A line of any other field count is ignored.
    void ProcessDecodeLine(const QString &line);

    // Lists the decode, rewrites the status labels and, when the decode passes
    // the limits and the climb-rate test, adds it to the track and the plots.
    void AddDecodeToList(const DecodesPtr &d);

    // Collaborators. Each may be left null; what it would show is then skipped.
    DecodeDisplay *view = nullptr;
    GTGraphPtr altitudeGraph;   // its title shows the burst
    GTSeriesPtr altitudeSeries; // (frame, height) per track point
    GTSeriesPtr ascentSeries;   // (frame, vertical velocity) per track point
    // Read at every decode, so a change of the limits applies to the next one.
    std::function<TrackingLimits()> limits;

    // Decode records since the last reset, in arrival order.
    std::vector<DecodesPtr> decodes;
    // Every line of engine text and of loaded decode files since the last
    // reset, in the order processed, whatever its field count; less the lines
    // of track points removed by removeTrackPoint.
    QStringList decodeLines;
    // For each line of decodeLines, the running number of the list row it
    // made, 0 when it made none. Links a line to its track point.
    std::vector<int64_t> decodeLineNumbers;
    // The track: accepted decodes in acceptance order.
    std::vector<MapPointPtr> mapPoints;

    int64_t lastFrameNumber = 0;        // frame of the previous decode, accepted or not
    double lastHeight = 0;              // height of the previous decode, accepted or not
    int64_t lastGoodFrameNumber = 0;    // last accepted frame that directly followed its predecessor
    double lastGoodHeight = 0;          // height of the last accepted decode
    int64_t lastDecodeUniqueNumber = 0; // running number of list rows, never reset
    double peakHeight = 0;
    double launchLat = 0;
    double launchLon = 0;
    double landingLat = 0;
    double landingLon = 0;
    double burstLat = 0;
    double burstLon = 0;
    int64_t burstFrame = 0;

    // Climb rates, in metres per frame, at or beyond which a decode is not
    // plausible.
    static constexpr double kMaxClimbRate = 60;
    // Vertical velocities outside this band are replaced by the previous track
    // point's value.
    static constexpr double kMinPlottedVelocity = -60;
    static constexpr double kMaxPlottedVelocity = 20;
    // Fixed value ranges of the two plots.
    static constexpr double kAltitudeRangeMax = 35000;
    // A burst candidate lies this many points behind the newest one and must be
    // no lower than kBurstWindow points on either side.
    static constexpr size_t kBurstLag = 24;
    static constexpr size_t kBurstWindow = 12;
    static constexpr size_t kBurstMinPoints = 49;

    // frame - reference as a Double: the nearest Double of the true
    // difference, which never overflows, also at the int64 limits.
    static double frameStep(int64_t frame, int64_t reference);
    // Whether frame is exactly reference + 1, also at the int64 limits.
    static bool isNextFrame(int64_t frame, int64_t reference);

private:
    void keepDecodeLine(const QString &line);
    void addTrackPoint(const DecodesClass &d, double climbRate);
    void detectBurst();

    // The engine's text after the last line feed so far, waiting for its end.
    // It belongs to the engine's stream, not to the flight, so a reset keeps it;
    // dropPartialLine forgets it when the stream starts anew.
    QString m_partialLine;
    // Inside a line that grew too long; the rest of it up to its line feed
    // is dropped.
    bool m_skippingLongLine = false;
};
