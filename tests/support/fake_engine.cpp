/*
 * Implements the scripted decoder engine. Each entry point first calls enter, which throws
 * EngineMissing when its name is in `missing`, and then appends one line to `log` describing the
 * call and any result. Device lists, queued reads and syslog texts are served from the public
 * fields, with the queues consumed front first. Counters and thresholds are returned exactly as
 * the test set them. Caller buffers are filled in place from those scripts, and `samples` and
 * `displayBuffer` keep what the calls passed in so tests can check them afterwards.
 */
#include "tests/support/fake_engine.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
// std::to_chars without a precision writes the shortest text that reads back to the same double,
// in no locale, so 40.0 gives "40" and -77.5 gives "-77.5"; on any error it falls back to "?".
QString num(double v) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? QString::fromLatin1(text, end - text) : QStringLiteral("?");
}

// The cast makes the call resolve to a single QString::number overload whether int64_t is long or
// long long.
QString num(int64_t v) {
    return QString::number(static_cast<qlonglong>(v));
}

// Writes the low byte first whatever the host order, so 0x01020304 becomes the bytes 04 03 02 01.
void putLittleEndian(unsigned char *at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}
} // namespace

// The result is the byte count, so this read reports exactly what it writes.
void FakeEngine::queueDecodeText(std::string text) {
    const auto n = static_cast<int64_t>(text.size());
    reads.push_back({std::move(text), n});
}

void FakeEngine::queueRead(std::string text, int64_t result) {
    reads.push_back({std::move(text), result});
}

// The test paren > 0 also skips a line that starts with "(". "BuildSoundDeviceList() -> 3" yields
// "BuildSoundDeviceList".
QStringList FakeEngine::callNames() const {
    QStringList names;
    for (const QString &line : log) {
        const qsizetype paren = line.indexOf(QLatin1Char('('));
        if (paren > 0)
            names << line.left(paren);
    }
    return names;
}

// Throwing before the caller logs means a call scripted as missing leaves no line in `log`.
void FakeEngine::enter(const char *name) {
    if (missing.count(name))
        throw EngineMissing("fake-engine", name, "scripted as missing");
}

int64_t FakeEngine::BuildSoundDeviceList() {
    enter("BuildSoundDeviceList");
    // With deviceCount at 3 and one device, indexes 1 and 2 reach the out-of-range return in
    // GetSoundDeviceInfo.
    const auto n = deviceCount.value_or(static_cast<int64_t>(devices.size()));
    log << QStringLiteral("BuildSoundDeviceList() -> ") + num(n);
    return n;
}

void FakeEngine::GetSoundDeviceInfo(int64_t index, void *info, char *name) {
    enter("GetSoundDeviceInfo");
    log << QStringLiteral("GetSoundDeviceInfo(") + num(index) + QStringLiteral(")");
    // The call is already logged, so an out-of-range index still shows in `log`, but both buffers
    // stay as they were.
    if (index < 0 || index >= static_cast<int64_t>(devices.size()))
        return;
    const Device &d = devices[static_cast<size_t>(index)];
    // Six 32-bit fields at offsets 0 to 20, so `info` must hold at least 24 bytes.
    auto *bytes = static_cast<unsigned char *>(info);
    putLittleEndian(bytes + 0, d.id);
    putLittleEndian(bytes + 4, d.inputChannels);
    putLittleEndian(bytes + 8, d.outputChannels);
    putLittleEndian(bytes + 12, d.inputId);
    putLittleEndian(bytes + 16, d.outputId);
    putLittleEndian(bytes + 20, d.variableGain);
    // The zero byte is written only when the name is shorter than the buffer.
    const size_t n = std::min(d.name.size(), size_t(DECODEENGINE_DEVICE_NAME_BYTES));
    std::memcpy(name, d.name.data(), n);
    if (n < size_t(DECODEENGINE_DEVICE_NAME_BYTES))
        name[n] = '\0';
}

void FakeEngine::CreateRadiosondeBackgroundThread(void *buffer) {
    enter("CreateRadiosondeBackgroundThread");
    log << QStringLiteral("CreateRadiosondeBackgroundThread()");
    // Only stored, never written through, so tests can compare it with the buffer they handed
    // over.
    displayBuffer = buffer;
}

void FakeEngine::StartSoundInput48000(int64_t sourceRow) {
    enter("StartSoundInput48000");
    log << QStringLiteral("StartSoundInput48000(") + num(sourceRow) + QStringLiteral(")");
}

void FakeEngine::StopSoundInput() {
    enter("StopSoundInput");
    log << QStringLiteral("StopSoundInput()");
}

void FakeEngine::SetInputGain(int64_t sourceRow, double gain) {
    enter("SetInputGain");
    log << QStringLiteral("SetInputGain(") + num(sourceRow) + QStringLiteral(", ") + num(gain) +
               QStringLiteral(")");
}

int64_t FakeEngine::GetFreeSpaceInSoundInputBuffer() {
    enter("GetFreeSpaceInSoundInputBuffer");
    log << QStringLiteral("GetFreeSpaceInSoundInputBuffer() -> ") + num(freeSpace);
    return freeSpace;
}

void FakeEngine::ProcessRadiosondeSamples(int32_t count, const int16_t *data, int32_t rate) {
    enter("ProcessRadiosondeSamples");
    log << QStringLiteral("ProcessRadiosondeSamples(") + num(int64_t(count)) + QStringLiteral(", ") +
               num(int64_t(rate)) + QStringLiteral(")");
    // A count of zero or less copies nothing and never reads `data`, yet the call is still logged.
    if (count > 0)
        samples.insert(samples.end(), data, data + count);
}

int64_t FakeEngine::ReadRadiosondeDecodeText(char *buffer, int64_t limit) {
    enter("ReadRadiosondeDecodeText");
    // A default Read has empty text and result 0, so an empty queue writes nothing and returns 0.
    Read r;
    if (!reads.empty()) {
        r = std::move(reads.front());
        reads.pop_front();
    }
    // A negative limit counts as 0. The copy never passes the limit and adds no zero byte, but the
    // returned result is the scripted one and can exceed what was written.
    const size_t n = std::min(r.text.size(), static_cast<size_t>(std::max<int64_t>(limit, 0)));
    std::memcpy(buffer, r.text.data(), n);
    // Only the limit and the result are logged, not the text, so the text must be checked in the
    // caller's buffer.
    log << QStringLiteral("ReadRadiosondeDecodeText(") + num(limit) + QStringLiteral(") -> ") + num(r.result);
    return r.result;
}

void FakeEngine::SetRadiosondeType(int64_t type) {
    enter("SetRadiosondeType");
    log << QStringLiteral("SetRadiosondeType(") + num(type) + QStringLiteral(")");
}

void FakeEngine::SetMark2DemodType(int64_t method) {
    enter("SetMark2DemodType");
    log << QStringLiteral("SetMark2DemodType(") + num(method) + QStringLiteral(")");
}

void FakeEngine::SetMark2AutoThreshold(int64_t on) {
    enter("SetMark2AutoThreshold");
    log << QStringLiteral("SetMark2AutoThreshold(") + num(on) + QStringLiteral(")");
}

void FakeEngine::SetMark2UseBadCrcPackets(int64_t on) {
    enter("SetMark2UseBadCrcPackets");
    log << QStringLiteral("SetMark2UseBadCrcPackets(") + num(on) + QStringLiteral(")");
}

void FakeEngine::SetMark2InvertSignal(int64_t on) {
    enter("SetMark2InvertSignal");
    log << QStringLiteral("SetMark2InvertSignal(") + num(on) + QStringLiteral(")");
}

void FakeEngine::SetMark2Threshold(double value) {
    enter("SetMark2Threshold");
    log << QStringLiteral("SetMark2Threshold(") + num(value) + QStringLiteral(")");
}

void FakeEngine::SetMark2SamplesPerBit(double samplesPerBit) {
    enter("SetMark2SamplesPerBit");
    log << QStringLiteral("SetMark2SamplesPerBit(") + num(samplesPerBit) + QStringLiteral(")");
}

double FakeEngine::GetMark2Threshold() {
    enter("GetMark2Threshold");
    log << QStringLiteral("GetMark2Threshold() -> ") + num(threshold);
    return threshold;
}

int64_t FakeEngine::GetMark2GoodPackets() {
    enter("GetMark2GoodPackets");
    log << QStringLiteral("GetMark2GoodPackets() -> ") + num(goodPackets);
    return goodPackets;
}

int64_t FakeEngine::GetMark2BadPackets() {
    enter("GetMark2BadPackets");
    log << QStringLiteral("GetMark2BadPackets() -> ") + num(badPackets);
    return badPackets;
}

void FakeEngine::Mark2ResetGoodBadPackets() {
    enter("Mark2ResetGoodBadPackets");
    log << QStringLiteral("Mark2ResetGoodBadPackets()");
    // Later Get calls return 0 until the test sets the counters again.
    goodPackets = 0;
    badPackets = 0;
}

void FakeEngine::SetLocation(double latitude, double longitude, double heightMetres) {
    enter("SetLocation");
    log << QStringLiteral("SetLocation(") + num(latitude) + QStringLiteral(", ") + num(longitude) +
               QStringLiteral(", ") + num(heightMetres) + QStringLiteral(")");
}

void FakeEngine::get_syslog_text(char *buffer) {
    enter("get_syslog_text");
    std::string text;
    if (!syslog.empty()) {
        text = std::move(syslog.front());
        syslog.pop_front();
    }
    // One byte is kept for the terminator, so a text of DECODEENGINE_SYSLOG_BYTES bytes or more is
    // cut to one less and still ends with zero. The log records the count copied.
    const size_t n = std::min(text.size(), size_t(DECODEENGINE_SYSLOG_BYTES - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    log << QStringLiteral("get_syslog_text() -> ") + num(static_cast<int64_t>(n));
}
