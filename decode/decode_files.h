#pragma once
// Decode files and the commands that act on the decoding state as a whole:
// writing the received lines to a decode file, loading a decode file a few
// lines per main-loop tick, the end of a load, the reset behind Clear Decodes
// and Open Decodes, and removing one track point.
//
// A decode file is plain text, one engine line per text line, each ended by a
// line feed; the bytes are written as the engine delivered them. The loader
// also takes lines ended by CR LF.

#include "decode/decode_line.h"
#include "decode/flight_tracker.h"
#include "graph/gt_series.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The longest line a decode file may hold, without its line end. Every line
// the application receives fits: one engine poll delivers at most this many
// bytes. A longer line is malformed and skipped.
inline constexpr int64_t kMaxDecodeFileLineBytes = kMaxDecodeTextBytes;
// Lines loaded per main-loop tick.
inline constexpr int kDecodeFileLinesPerTick = 25;

// A decode file open for loading. Lines are read with a bounded buffer: a line
// longer than kMaxDecodeFileLineBytes is never held whole but read past in
// pieces, one piece per read.
class DecodeFileStream : public QFile {
public:
    explicit DecodeFileStream(const QString &path) : QFile(path) {}

    // Opens the file for reading. False when it cannot be opened or is not a
    // regular file (a folder, a device, a pipe).
    bool openForLoading();

    struct Line {
        enum Kind {
            Text,     // a whole line, in `text`, without its line end
            Malformed // a piece of a line that is too long; nothing to pass on
        } kind = Text;
        QString text;
        bool atEnd = false; // the file has no more to read (or failed to read)
    };

    // Reads the next line, or the next piece of a line that is too long.
    Line readDecodeLine();

private:
    bool skipping_ = false; // inside a line that is too long
};

// One load step: reads up to `maxLines` lines (pieces of a line that is too
// long count as lines), passing each non-empty line to `processLine`. Returns
// true when the load has come to its end: an empty line, the end of the file
// or a read error; the caller then finishes the load.
bool loadDecodeFileLines(DecodeFileStream &stream, const std::function<void(const QString &)> &processLine,
                         int maxLines = kDecodeFileLinesPerTick);

// The end of a load: each series keeps all of its points; the altitude series
// gets the Y range 0..35000 and the vertical-velocity series -60..20, both the
// X range 0 to lastFrameNumber rounded up to a whole thousand
// (plotXRangeEnd). A null series is skipped.
void finishDecodeLoad(GTSeries *altitude, GTSeries *ascent, int64_t lastFrameNumber);

// Writes `lines` to `path`, each followed by a line feed, byte for byte (each
// character is one byte, as the lines were received). The file is replaced as a
// whole or not at all: a failure leaves any old file as it was. Returns false
// on failure.
bool saveDecodeLines(const QString &path, const QStringList &lines);

// Forgets the flight, so that what follows is tracked as after a fresh start:
// positions, peak height and burst frame become 0, and so do the last frame
// and height and the good frame and height the climb-rate test compares with;
// the records, lines and track are emptied; both series lose every point
// without a change of range and then hand their ranges to their axes again;
// the altitude graph gets back its plain title. The running number is kept,
// so no list row number is ever given twice. The decode list is the caller's
// to empty.
void resetFlight(FlightTracker &t);

// Removes the track point with running number `unique`, and with it the line
// that made it from decodeLines, so that a later save leaves it out. Returns
// the point's index in the track, or -1 when no point has it (then nothing is
// removed).
int64_t removeTrackPoint(FlightTracker &t, int64_t unique);
