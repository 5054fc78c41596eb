#include "decode/decode_files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <vector>

bool DecodeFileStream::openForLoading() {
    if (!QFileInfo(fileName()).isFile())
        return false;
    skipping_ = false;
    return open(QIODevice::ReadOnly);
}

DecodeFileStream::Line DecodeFileStream::readDecodeLine() {
    // Room for the longest line, its CR LF and the terminating zero that
    // QIODevice::readLine writes.
    static constexpr qint64 kBufferBytes = kMaxDecodeFileLineBytes + 3;
    std::vector<char> buffer(static_cast<size_t>(kBufferBytes));
    const qint64 got = readLine(buffer.data(), kBufferBytes);

    Line line;
    if (got < 0) {
        // Nothing more can be read: a read error, or the end of the file.
        line.atEnd = true;
        return line;
    }
    qint64 n = got;
    const bool complete = n > 0 && buffer[static_cast<size_t>(n - 1)] == '\n';
    line.atEnd = atEnd();

    if (skipping_) {
        // The rest of a line that is too long.
        line.kind = Line::Malformed;
        skipping_ = !complete && !line.atEnd;
        return line;
    }
    if (complete)
        --n;
    if (n > 0 && buffer[static_cast<size_t>(n - 1)] == '\r')
        --n;
    if (n > kMaxDecodeFileLineBytes) {
        line.kind = Line::Malformed;
        skipping_ = !complete && !line.atEnd;
        return line;
    }
    // Each byte is one character, as the engine's text is read.
    line.text = QString::fromLatin1(buffer.data(), static_cast<qsizetype>(n));
    return line;
}

bool loadDecodeFileLines(DecodeFileStream &stream, const std::function<void(const QString &)> &processLine,
                         int maxLines) {
    for (int i = 0; i < maxLines; ++i) {
        const DecodeFileStream::Line line = stream.readDecodeLine();
        if (line.kind == DecodeFileStream::Line::Text) {
            if (line.text.isEmpty())
                return true;
            if (processLine)
                processLine(line.text);
        }
        if (line.atEnd)
            return true;
    }
    return false;
}

void finishDecodeLoad(GTSeries *altitude, GTSeries *ascent, int64_t lastFrameNumber) {
    const double xEnd = plotXRangeEnd(static_cast<double>(lastFrameNumber));
    if (altitude) {
        altitude->SetYRange(0, FlightTracker::kAltitudeRangeMax);
        altitude->SetXRange(0, xEnd);
    }
    if (ascent) {
        ascent->SetYRange(FlightTracker::kMinPlottedVelocity, FlightTracker::kMaxPlottedVelocity);
        ascent->SetXRange(0, xEnd);
    }
}

bool saveDecodeLines(const QString &path, const QStringList &lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines) {
        QByteArray bytes = line.toLatin1();
        bytes.append('\n');
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            break;
        }
    }
    return file.commit();
}

void resetFlight(FlightTracker &t) {
    t.launchLat = 0;
    t.launchLon = 0;
    t.burstLat = 0;
    t.burstLon = 0;
    t.landingLat = 0;
    t.landingLon = 0;
    t.peakHeight = 0;
    t.burstFrame = 0;
    // The climb-rate test's references go back to their start values: the
    // first decode after a reset is tested as the first one after start.
    t.lastFrameNumber = 0;
    t.lastHeight = 0;
    t.lastGoodFrameNumber = 0;
    t.lastGoodHeight = 0;
    t.decodes.clear();
    t.decodeLines.clear();
    t.decodeLineNumbers.clear();
    if (t.altitudeSeries)
        t.altitudeSeries->myDataPoints.clear();
    if (t.ascentSeries)
        t.ascentSeries->myDataPoints.clear();
    t.mapPoints.clear();
    if (t.altitudeSeries)
        t.altitudeSeries->fixRanges();
    if (t.ascentSeries)
        t.ascentSeries->fixRanges();
    if (t.altitudeGraph)
        t.altitudeGraph->text(plainAltitudeTitle());
}

namespace {
// Removes the line whose list row has running number `unique`. Running numbers
// are never given twice, so at most one line has it.
void removeDecodeLine(FlightTracker &t, int64_t unique) {
    if (unique == 0)
        return; // the number of lines that made no row
    const size_t count = std::min(t.decodeLineNumbers.size(), static_cast<size_t>(t.decodeLines.size()));
    for (size_t i = count; i-- > 0;) {
        if (t.decodeLineNumbers[i] == unique) {
            t.decodeLineNumbers.erase(t.decodeLineNumbers.begin() + static_cast<std::ptrdiff_t>(i));
            t.decodeLines.removeAt(static_cast<qsizetype>(i));
            return;
        }
    }
}
} // namespace

int64_t removeTrackPoint(FlightTracker &t, int64_t unique) {
    for (size_t i = 0; i < t.mapPoints.size(); ++i) {
        if (t.mapPoints[i]->uniqueNumber == unique) {
            t.mapPoints.erase(t.mapPoints.begin() + static_cast<std::ptrdiff_t>(i));
            removeDecodeLine(t, unique);
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}
