/*
 * Runs one process-wide decoding engine behind the C entry points at the end of this file.
 * Callers' threads change settings under a mutex and bump a version counter, and the engine thread
 * copies the new settings into the decoder before its next decode. Sample chunks are copied into a
 * byte-bounded queue; they wait there until CreateRadiosondeBackgroundThread starts the thread,
 * which drains them, polls live input and appends decoded lines to a bounded text buffer. Log
 * lines go to a second bounded buffer that get_syslog_text empties.
 */
#include "decodeengine/engine.h"
#include "engine/decoder_engine.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

namespace decodeengine {

namespace {

// Indexed by the radiosonde type; setType checks the range 0..3 before it indexes, so the four
// entries must stay in that order.
const char *const kTypeNames[] = {"LMS6", "Mark IIa", "RS41", "Type 4"};
const char *const kMethodNames[] = {"Edge", "Level", "Pattern"};

} // namespace

// std::to_chars without a format writes the shortest text that reads back to the same value,
// ignoring the C locale; 32 bytes hold any double's shortest form, so r.ptr always marks the end.
// For example 0.1 gives "0.1", and NaN gives "nan".
std::string numberText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A function-local static is built on the first call and its construction is thread-safe, so any
// entry point may be called first from any thread.
Engine &engine() {
    // Destroyed at process exit (or when the library is unloaded), which stops
    // the engine thread and live input.
    static Engine instance;
    return instance;
}

Engine::Engine() = default;

// stop() must join the thread before members are destroyed, because the thread uses them and
// destroying a joinable std::thread terminates the process.
Engine::~Engine() {
    stop();
}

// Input is closed first so that pollInput finds no device. stopping_ is set under queueMutex_ so
// that the run loop's wait predicate cannot miss it. The join happens under threadMutex_ so it
// cannot overlap startThread.
void Engine::stop() {
    stopInput();
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueWake_.notify_all();
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable())
        thread_.join();
}

// The stamp "HH:MM:SS " needs 9 characters plus the NUL, so it fits in 16. Replacing CR, LF and
// NUL keeps each message on one line; for example "a\nb" becomes "a b" after the stamp. Only the
// append is locked.
void Engine::log(const std::string &message) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &tm);
    std::string line = stamp + message;
    for (char &c : line)
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    line += '\n';
    std::lock_guard lock(logMutex_);
    log_.append(line);
}

// When the buffer reports dropped lines, a notice with their count goes in front, so the reader
// sees it before the lines that were kept.
std::string Engine::takeLog() {
    std::lock_guard lock(logMutex_);
    std::string text = log_.takeAll();
    if (const int64_t dropped = log_.takeDropped())
        text = std::to_string(dropped) +
               " older log lines were dropped because the log was not read in time\n" + text;
    return text;
}

// The log call comes after textMutex_ is released, so this thread never holds textMutex_ and
// logMutex_ together.
size_t Engine::readDecodeText(char *buffer, size_t limit) {
    int64_t dropped;
    size_t n;
    {
        std::lock_guard lock(textMutex_);
        n = decodeText_.takeLines(buffer, limit);
        dropped = decodeText_.takeDropped();
    }
    if (dropped)
        log(std::to_string(dropped) + " decode lines were dropped because they were not read in time");
    return n;
}

// The version is bumped only when a field listed here really changes. Setting a value it already
// has leaves the version alone, so applySettings skips the decoder update.
template <typename Change> void Engine::changeSettings(Change change) {
    std::lock_guard lock(settingsMutex_);
    DecoderSettings before = settings_;
    change(settings_);
    if (!(before.type == settings_.type && before.mark2 == settings_.mark2 &&
          before.useBadCrc == settings_.useBadCrc && before.home.latitude == settings_.home.latitude &&
          before.home.longitude == settings_.home.longitude && before.home.height == settings_.home.height))
        ++settingsVersion_;
}

// The previous type is read first so that only a real change is logged; for example, setType(2)
// while the type is already 2 changes nothing and logs nothing.
void Engine::setType(int64_t type) {
    if (type < 0 || type > 3) {
        log("radiosonde type " + std::to_string(type) + " is not 0..3; the type stays as it was");
        return;
    }
    int before;
    {
        std::lock_guard lock(settingsMutex_);
        before = settings_.type;
    }
    changeSettings([&](DecoderSettings &s) { s.type = int(type); });
    if (before != type)
        log(std::string("radiosonde type ") + std::to_string(type) + " (" + kTypeNames[type] + ")");
}

// The cast to Method is only reached for 0, 1 or 2.
void Engine::setMethod(int64_t method) {
    if (method < 0 || method > 2) {
        log("Mark IIa method " + std::to_string(method) + " is not 0..2; the method stays as it was");
        return;
    }
    changeSettings([&](DecoderSettings &s) { s.mark2.method = Method(method); });
}

// Only 1 counts as on. Any other value, such as 2 or -1, is logged and read as off.
bool Engine::flag(const char *name, int64_t on) {
    if (on != 0 && on != 1)
        log(std::string(name) + " flag " + std::to_string(on) + " is not 0 or 1; taken as 0 (off)");
    return on == 1;
}

void Engine::setAutoThreshold(int64_t on) {
    const bool v = flag("Mark IIa automatic threshold", on);
    changeSettings([&](DecoderSettings &s) { s.mark2.autoThreshold = v; });
}

void Engine::setUseBadCrc(int64_t on) {
    const bool v = flag("Mark IIa use bad CRC packets", on);
    changeSettings([&](DecoderSettings &s) { s.useBadCrc = v; });
}

void Engine::setInvert(int64_t on) {
    const bool v = flag("Mark IIa invert signal", on);
    changeSettings([&](DecoderSettings &s) { s.mark2.invert = v; });
}

void Engine::setThreshold(double threshold) {
    // This rejects NaN, infinities and negatives; 0 is accepted.
    if (!std::isfinite(threshold) || threshold < 0) {
        log("Mark IIa threshold " + numberText(threshold) +
            " is not a number of 0 or more; it stays as it was");
        return;
    }
    changeSettings([&](DecoderSettings &s) { s.mark2.threshold = threshold; });
}

void Engine::setSamplesPerBit(double samplesPerBit) {
    // Out-of-range or non-finite values leave the current value untouched instead of being
    // clamped.
    if (!std::isfinite(samplesPerBit) || samplesPerBit < kMinSamplesPerBit ||
        samplesPerBit > kMaxSamplesPerBit) {
        log("Mark IIa samples per bit " + numberText(samplesPerBit) +
            " is not within 2..100; it stays as it was");
        return;
    }
    changeSettings([&](DecoderSettings &s) { s.mark2.samplesPerBit = samplesPerBit; });
}

void Engine::setLocation(double latitude, double longitude, double height) {
    // Only finiteness is checked; the latitude and longitude ranges are not.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(height)) {
        log("home location " + numberText(latitude) + ", " + numberText(longitude) + ", " +
            numberText(height) + " is not three numbers; it stays as it was");
        return;
    }
    changeSettings([&](DecoderSettings &s) { s.home = Home{latitude, longitude, height}; });
}

// With the automatic threshold on, this returns the value the engine thread stored after its last
// decode, rounded to a whole number; otherwise it returns the set value.
double Engine::threshold() {
    std::lock_guard lock(settingsMutex_);
    return settings_.mark2.autoThreshold ? std::round(autoThreshold_.load()) : settings_.mark2.threshold;
}

// lastGood_ and lastBad_ are left alone, so the next decode adds only frames counted since the
// previous decode, and the totals restart from zero.
void Engine::resetCounts() {
    good_ = 0;
    bad_ = 0;
}

int64_t Engine::freeSpace() {
    // usedBytes_ still includes the chunk being decoded, so space returns only once its lines are
    // out.
    std::lock_guard lock(queueMutex_);
    return kQueueCapacityBytes - usedBytes_;
}

void Engine::queueSamples(int32_t count, const int16_t *samples, int32_t rate) {
    if (count <= 0 || !samples) {
        log("ProcessRadiosondeSamples: " + std::to_string(count) + " samples" +
            (samples ? "" : " without data") + "; nothing queued");
        return;
    }
    if (rate < kMinSampleRate || rate > kMaxSampleRate) {
        log("ProcessRadiosondeSamples: sample rate " + std::to_string(rate) +
            " Hz is not within 8000..48000 Hz; " + std::to_string(count) + " samples dropped");
        return;
    }
    // Widened before doubling so that a large count cannot overflow int32.
    const int64_t bytes = int64_t(count) * 2;
    int64_t free;
    {
        std::lock_guard lock(queueMutex_);
        free = kQueueCapacityBytes - usedBytes_;
        // A chunk is taken whole or not at all. With 1,048,576 bytes of capacity, one second at
        // 48000 Hz is 96,000 bytes: ten such chunks fit, and an eleventh is dropped with 88,576
        // bytes free.
        if (bytes <= free) {
            queue_.push_back(Chunk{std::vector<int16_t>(samples, samples + count), rate});
            usedBytes_ += bytes;
        }
    }
    if (bytes > free) {
        log("input queue full: " + std::to_string(count) + " samples (" + std::to_string(bytes) +
            " bytes) dropped, " + std::to_string(free) + " bytes free");
        return;
    }
    // The engine thread is woken after the lock is released so it can take the chunk at once.
    queueWake_.notify_one();
}

void Engine::startThread(void *displayBuffer) {
    // threadMutex_ makes a second, concurrent call see the running thread instead of starting
    // another.
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable()) {
        log("CreateRadiosondeBackgroundThread: the engine thread is already running; call ignored");
        return;
    }
    int16_t *display = static_cast<int16_t *>(displayBuffer);
    // std::atomic_ref needs the int16_t alignment, so a misaligned buffer is not used at all.
    if (display && reinterpret_cast<uintptr_t>(display) % alignof(int16_t) != 0) {
        log("CreateRadiosondeBackgroundThread: display buffer not aligned for 16-bit samples; no waveform");
        display = nullptr;
    } else if (!display) {
        log("CreateRadiosondeBackgroundThread: no display buffer; no waveform");
    }
    constexpr size_t samples = DECODEENGINE_DISPLAY_BYTES / 2;
    // The buffer is cleared through atomic stores because the caller may read it while the engine
    // thread writes.
    if (display)
        for (size_t i = 0; i < samples; ++i)
            std::atomic_ref<int16_t>(display[i]).store(0, std::memory_order_relaxed);
    decoder_.setDisplay(display, samples);
    thread_ = std::thread([this] { run(); });
    log("engine thread started");
}

void Engine::applySettings() {
    // A cheap atomic check avoids taking the lock on every decode when nothing has changed.
    const uint64_t version = settingsVersion_.load();
    if (version == appliedVersion_)
        return;
    DecoderSettings s;
    {
        std::lock_guard lock(settingsMutex_);
        s = settings_;
        // The version is read again under the lock, so a change that lands between the first load
        // and the copy is already included and is not applied twice.
        appliedVersion_ = settingsVersion_.load();
    }
    decoder_.setSettings(s);
}

// Only the engine thread calls this, for queued chunks and for live input. The decoder's counts
// are cumulative, so only the difference since the previous call is added; for example,
// goodFrames() of 12 with lastGood_ 10 adds 2.
void Engine::decode(const int16_t *samples, size_t count, int rate) {
    if (rate != lastRate_) {
        lastRate_ = rate;
        log("decoding input at " + std::to_string(rate) + " Hz");
    }
    applySettings();
    std::string lines;
    decoder_.process(samples, count, rate, lines);
    good_ += decoder_.goodFrames() - lastGood_;
    bad_ += decoder_.badFrames() - lastBad_;
    lastGood_ = decoder_.goodFrames();
    lastBad_ = decoder_.badFrames();
    autoThreshold_ = decoder_.autoThreshold();
    if (!lines.empty()) {
        std::lock_guard lock(textMutex_);
        decodeText_.append(lines);
    }
}

// The chunk is decoded without the queue lock so callers can keep queuing meanwhile. Returns true
// when a chunk was decoded.
bool Engine::processQueued() {
    Chunk chunk;
    {
        std::lock_guard lock(queueMutex_);
        if (queue_.empty())
            return false;
        chunk = std::move(queue_.front());
        queue_.pop_front();
    }
    decode(chunk.samples.data(), chunk.samples.size(), chunk.rate);
    // The space is free once the chunk's lines are out, so an empty queue means
    // everything queued so far has been decoded.
    std::lock_guard lock(queueMutex_);
    usedBytes_ -= int64_t(chunk.samples.size()) * 2;
    return true;
}

void Engine::run() {
    // Holds one live-input read: 4800 frames is a tenth of a second at 48000 Hz.
    std::vector<int16_t> inputBuffer(kCaptureFrames);
    for (;;) {
        bool busy = processQueued();
        // Either source having data counts as busy, so the loop goes round again without waiting.
        busy = pollInput(inputBuffer) || busy;
        std::unique_lock lock(queueMutex_);
        if (stopping_)
            return;
        if (!busy) {
            // Live input is polled every few milliseconds; otherwise the thread
            // sleeps until samples are queued or the engine stops.
            const auto wait =
                capturing_.load() ? std::chrono::milliseconds(5) : std::chrono::milliseconds(200);
            // The predicate covers spurious wakeups and a chunk queued before the wait began.
            queueWake_.wait_for(lock, wait, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
        }
    }
}

} // namespace decodeengine

using decodeengine::engine;

extern "C" {

// Each entry point forwards to the singleton; the first one called constructs it.
int64_t BuildSoundDeviceList(void) {
    return engine().buildDeviceList();
}

void GetSoundDeviceInfo(int64_t index, void *info, char *name) {
    engine().deviceInfo(index, info, name);
}

void CreateRadiosondeBackgroundThread(void *displayBuffer) {
    engine().startThread(displayBuffer);
}

void StartSoundInput48000(int64_t sourceRow) {
    engine().startInput(sourceRow);
}

void StopSoundInput(void) {
    engine().stopInput();
}

void SetInputGain(int64_t sourceRow, double gain) {
    engine().setInputGain(sourceRow, gain);
}

int64_t GetFreeSpaceInSoundInputBuffer(void) {
    return engine().freeSpace();
}

void ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate) {
    engine().queueSamples(count, samples, rate);
}

int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit) {
    // Rejected before the conversion to size_t, where a negative limit would become a huge size.
    if (!buffer || limit <= 0) {
        engine().log("ReadRadiosondeDecodeText: " + std::string(buffer ? "" : "no buffer, ") + "limit " +
                     std::to_string(limit) + "; nothing read");
        return 0;
    }
    return int64_t(engine().readDecodeText(buffer, size_t(limit)));
}

void SetRadiosondeType(int64_t type) {
    engine().setType(type);
}
void SetMark2DemodType(int64_t method) {
    engine().setMethod(method);
}
void SetMark2AutoThreshold(int64_t on) {
    engine().setAutoThreshold(on);
}
void SetMark2UseBadCrcPackets(int64_t on) {
    engine().setUseBadCrc(on);
}
void SetMark2InvertSignal(int64_t on) {
    engine().setInvert(on);
}
void SetMark2Threshold(double threshold) {
    engine().setThreshold(threshold);
}
void SetMark2SamplesPerBit(double samplesPerBit) {
    engine().setSamplesPerBit(samplesPerBit);
}
double GetMark2Threshold(void) {
    return engine().threshold();
}
int64_t GetMark2GoodPackets(void) {
    return engine().goodFrames();
}
int64_t GetMark2BadPackets(void) {
    return engine().badFrames();
}
void Mark2ResetGoodBadPackets(void) {
    engine().resetCounts();
}
void SetLocation(double latitude, double longitude, double heightMetres) {
    engine().setLocation(latitude, longitude, heightMetres);
}

// The caller's buffer must hold DECODEENGINE_SYSLOG_BYTES bytes.
void get_syslog_text(char *buffer) {
    if (!buffer)
        return;
    std::string text = engine().takeLog();
    // The log is bounded well below the caller's buffer; cut at a line end anyway.
    if (text.size() >= DECODEENGINE_SYSLOG_BYTES) {
        // The last newline at or before index N-2, where N is DECODEENGINE_SYSLOG_BYTES, leaves at
        // most N-1 bytes plus the NUL. With no newline there, nothing is returned. The lines past
        // the cut have already been taken from the log.
        const size_t nl = text.rfind('\n', DECODEENGINE_SYSLOG_BYTES - 2);
        text.resize(nl == std::string::npos ? 0 : nl + 1);
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
}

} // extern "C"
