/*
 * Implements the decode and status ticks as plain functions over a DecoderEngine and step
 * callbacks, plus the helpers they use for counts, modes and clock text. The decode tick polls
 * through pollDecodeText, which makes the shared text buffer if needed and bounds the reported
 * count before handing text on.
 */
#include "engine/main_loop.h"

#include "engine/guard.h"

#include <string>

// With limit 10,000: 500 gives 500, while 0, -1 and 10,001 give 0.
int64_t deliveredDecodeBytes(int64_t n, int64_t limit) {
    return n > 0 && n <= limit ? n : 0;
}

void ensureDecodeTextBuffer(std::shared_ptr<QByteArray> &textBuf) {
    // A buffer too small for what the engine may be told to write is replaced.
    if (!textBuf || textBuf->size() < kDecodeTextBufferBytes)
        textBuf = std::make_shared<QByteArray>(kDecodeTextBufferBytes, '\0');
}

std::string_view pollDecodeText(DecoderEngine &engine, std::shared_ptr<QByteArray> &textBuf, bool *dropped) {
    ensureDecodeTextBuffer(textBuf);
    char *buffer = textBuf->data();
    const int64_t reported = engine.ReadRadiosondeDecodeText(buffer, kDecodeReadLimit);
    const int64_t n = deliveredDecodeBytes(reported);
    // Judged on the raw count, so 0 means no text and is not a failure.
    const bool badCount = reported < 0 || reported > kDecodeReadLimit;
    if (dropped)
        *dropped = badCount;
    if (badCount) {
        const std::string what = "the engine reported a decode text length outside 0 to " +
                                 std::to_string(kDecodeReadLimit) + "; such text is dropped";
        reportHandlerFailure(kDecodeLengthPlace, what.c_str());
    }
    // The view stays valid only while textBuf holds this buffer and its bytes are not rewritten,
    // which the next poll does.
    return std::string_view(buffer, static_cast<size_t>(n));
}

void runDecodeTick(DecoderEngine &engine, std::shared_ptr<QByteArray> &textBuf,
                   const DecodeTickSteps &steps) {
    if (steps.loadDecodeFileLines)
        steps.loadDecodeFileLines();
    bool dropped = false;
    const std::string_view text = pollDecodeText(engine, textBuf, &dropped);
    // A dropped poll has n of 0, so its text is empty and processDecodeText is not called for it.
    if (dropped && steps.dropPartialLine)
        steps.dropPartialLine();
    if (!text.empty() && steps.processDecodeText)
        steps.processDecodeText(text);
    if (steps.feedWave)
        steps.feedWave();
}

DecodingMode decodingModeOf(bool decodingAFile, bool isRunning) {
    if (decodingAFile)
        return DecodingMode::File;
    return isRunning ? DecodingMode::Live : DecodingMode::Idle;
}

// Fields are start, stop, stop-decoding-file and open-WAVE-file: a file enables only its stop
// item, live only the stop button, and idle the start button and the WAVE open item.
ModeEnabling modeEnabling(DecodingMode mode) {
    switch (mode) {
    case DecodingMode::File:
        return {false, false, true, false};
    case DecodingMode::Live:
        return {false, true, false, false};
    case DecodingMode::Idle:
        break;
    }
    return {true, false, false, true};
}

namespace {
QString twoDigits(int v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
} // namespace

// A time of 14:05:09 at +02:00 becomes "12:05:09 UTC".
QString utcClockText(const QDateTime &now) {
    const QTime t = now.toUTC().time();
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') +
           twoDigits(t.second()) + QStringLiteral(" UTC");
}

int64_t wholeHourUtcOffset(const QDateTime &local) {
    // Integer division truncates toward zero, as the conversion of the
    // fractional hour count to an Integer does.
    return local.offsetFromUtc() / 3600;
}

void runStatusTick(const QDateTime &now, const StatusTickSteps &steps) {
    if (steps.repaintDemod)
        steps.repaintDemod();
    if (steps.getMark2Status)
        steps.getMark2Status();
    if (steps.applyModeEnabling)
        steps.applyModeEnabling();
    if (steps.showClock)
        steps.showClock(utcClockText(now));
}
