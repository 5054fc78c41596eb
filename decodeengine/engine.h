#pragma once
// The engine behind the C entry points: settings, the bounded input queue, the
// decode and log text, the engine thread and live sound input.

#include "decodeengine/demodulator.h"
#include "decodeengine/line_buffer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace decodeengine {

// Capacity of the sample input queue: several one-second chunks at 48,000 Hz,
// so that a file feed that waits for four times the rate in bytes keeps it busy.
constexpr int64_t kQueueCapacityBytes = 1 << 20;
// Bounds of the text waiting to be read.
constexpr size_t kDecodeTextCapacity = 256 * 1024;
constexpr size_t kLogCapacity = 256 * 1024;
// Live input format.
constexpr int kCaptureRate = 48000;
constexpr int kCaptureFrames = 4800;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Appends one line to the log, with the UTC time in front.
    void log(const std::string &message);
    std::string takeLog();
    size_t readDecodeText(char *buffer, size_t limit);

    // Settings.
    void setType(int64_t type);
    void setMethod(int64_t method);
    void setAutoThreshold(int64_t on);
    void setUseBadCrc(int64_t on);
    void setInvert(int64_t on);
    void setThreshold(double threshold);
    void setSamplesPerBit(double samplesPerBit);
    void setLocation(double latitude, double longitude, double height);
    double threshold();
    int64_t goodFrames() const { return good_.load(); }
    int64_t badFrames() const { return bad_.load(); }
    void resetCounts();

    // Input queue.
    int64_t freeSpace();
    void queueSamples(int32_t count, const int16_t *samples, int32_t rate);

    void startThread(void *displayBuffer);

    // Live input (engine_alsa.cpp).
    int64_t buildDeviceList();
    void deviceInfo(int64_t index, void *info, char *name);
    void startInput(int64_t row);
    void stopInput();
    void setInputGain(int64_t row, double gain);

private:
    struct Chunk {
        std::vector<int16_t> samples;
        int rate = 0;
    };

    void run();
    void stop();
    bool processQueued();
    void decode(const int16_t *samples, size_t count, int rate);
    void applySettings();
    bool flag(const char *name, int64_t on);
    template <typename Change> void changeSettings(Change change);
    // Reads available live input and decodes it; false when there was none.
    bool pollInput(std::vector<int16_t> &buffer);

    // Settings, written by the caller's thread, applied by the engine thread.
    std::mutex settingsMutex_;
    DecoderSettings settings_;
    std::atomic<uint64_t> settingsVersion_{1};
    uint64_t appliedVersion_ = 0; // engine thread only

    std::atomic<int64_t> good_{0}, bad_{0};
    std::atomic<double> autoThreshold_{0};

    // Input queue. usedBytes_ counts a chunk until it has been decoded.
    std::mutex queueMutex_;
    std::condition_variable queueWake_;
    std::deque<Chunk> queue_;
    int64_t usedBytes_ = 0;
    bool stopping_ = false;

    std::mutex textMutex_;
    LineBuffer decodeText_{kDecodeTextCapacity};
    std::mutex logMutex_;
    LineBuffer log_{kLogCapacity};

    // Engine thread.
    std::mutex threadMutex_;
    std::thread thread_;
    SondeDecoder decoder_; // engine thread only once it runs
    int lastRate_ = 0;     // engine thread only
    int64_t lastGood_ = 0, lastBad_ = 0;

    // Live input: the device list and the open capture, guarded by inputMutex_.
    std::mutex inputMutex_;
    struct Device {
        std::string pcmName;
        std::string label;
        bool input = false;
        bool output = false;
    };
    std::vector<Device> devices_;
    bool devicesBuilt_ = false;
    void *pcm_ = nullptr; // snd_pcm_t* when capturing
    int64_t inputRow_ = -1;
    std::vector<double> inputGains_; // per source row, 1 until set
    std::atomic<double> activeGain_{1.0};
    std::atomic<bool> capturing_{false};
};

Engine &engine();

// A Double in its shortest round-trip form, independent of the C locale.
std::string numberText(double v);

} // namespace decodeengine
