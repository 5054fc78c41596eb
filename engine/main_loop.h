#pragma once
// The work of the main window's three repeating timers, kept apart from the
// window so that tests can drive it: the 25 ms decode tick (decode-file loading,
// the engine poll, the WAVE feed), and the 500 ms status tick (demodulator
// repaint, Mark IIa status, enabling by decoding mode, UTC clock). Steps that
// belong to other parts of the window are passed in as functions; a step left
// empty is skipped. A failure in a step leaves the tick at once.

#include "engine/engine_link.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// Size of the decode-text buffer and the most one poll may deliver.
inline constexpr int64_t kDecodeTextBufferBytes = DECODEENGINE_DECODE_BUFFER_BYTES;
inline constexpr int64_t kDecodeReadLimit = DECODEENGINE_DECODE_READ_LIMIT;

// Periods of the three timers, in milliseconds.
inline constexpr int kDecodeTickMs = 25;
inline constexpr int kRepaintTickMs = 1000;
inline constexpr int kStatusTickMs = 500;

// The number of bytes of a poll to hand on: n itself when 0 < n <= limit, and 0
// otherwise, so that an engine reporting a negative or oversized count never
// makes the application read outside what it wrote.
int64_t deliveredDecodeBytes(int64_t n, int64_t limit = kDecodeReadLimit);

// The decode-text buffer: made with 50,000 bytes by whichever comes first, the
// window's open handler or the first poll; one that exists is kept.
void ensureDecodeTextBuffer(std::shared_ptr<QByteArray> &textBuf);

// Where a poll reports a count outside 0..10,000 (reportHandlerFailure).
inline constexpr const char *kDecodeLengthPlace = "ReadRadiosondeDecodeText";

// One engine poll: makes `textBuf` when it is absent, asks the engine for at most
// 10,000 bytes of decode text, and returns the bytes delivered, byte for byte
// (empty when none). The view points into `textBuf`. A count outside 0..10,000
// drops the poll's text and is reported once; `dropped`, when given, tells
// whether this poll's text was dropped so.
std::string_view pollDecodeText(DecoderEngine &engine, std::shared_ptr<QByteArray> &textBuf,
                                bool *dropped = nullptr);

// The steps of one 25 ms tick that other parts of the window provide.
struct DecodeTickSteps {
    std::function<void()> loadDecodeFileLines;               // a decode file being loaded
    std::function<void(std::string_view)> processDecodeText; // the text of a poll, when there is some
    std::function<void()> feedWave;                          // a WAVE file being decoded
    // A poll's text dropped for a count outside 0..10,000: the start of a line
    // held from earlier polls has lost its continuation.
    std::function<void()> dropPartialLine;
};

// One 25 ms tick: the decode-file load step, the engine poll (its text goes to
// processDecodeText only when the engine delivered at least one byte; a poll
// whose text was dropped for its count goes to dropPartialLine instead), then
// the WAVE feed step.
void runDecodeTick(DecoderEngine &engine, std::shared_ptr<QByteArray> &textBuf, const DecodeTickSteps &steps);

// The decoding mode, which decides what the live-audio buttons and the WAVE-file
// menu items allow. File wins over live: a WAVE file being fed is file mode
// whatever the live flag holds.
enum class DecodingMode { Idle, Live, File };
DecodingMode decodingModeOf(bool decodingAFile, bool isRunning);

// Which of the four mode-dependent controls are enabled in a mode.
struct ModeEnabling {
    bool pushButtonStart = false;
    bool pushButtonStop = false;
    bool fileStopDecodingFile = false;
    bool fileOpenWAVEFile = false;
    friend bool operator==(const ModeEnabling &, const ModeEnabling &) = default;
};
ModeEnabling modeEnabling(DecodingMode mode);

// The text of the UTC clock: the UTC time of day of `now` (any time zone) as
// "HH:MM:SS UTC".
QString utcClockText(const QDateTime &now);

// The local offset from UTC at `local`, in whole hours truncated toward zero:
// +5:30 gives 5 and -3:30 gives -3.
int64_t wholeHourUtcOffset(const QDateTime &local);

// The steps of one 500 ms tick that the window provides.
struct StatusTickSteps {
    std::function<void()> repaintDemod;
    std::function<void()> getMark2Status;
    std::function<void()> applyModeEnabling;
    std::function<void(const QString &)> showClock;
};

// One 500 ms tick: repaint the demodulator display, poll the Mark IIa status,
// enable the controls by the current mode, and show the clock for `now`.
void runStatusTick(const QDateTime &now, const StatusTickSteps &steps);
