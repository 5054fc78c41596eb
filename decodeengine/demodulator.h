#pragma once
// The demodulator: turns 16-bit audio at any rate from 8,000 to 48,000 Hz into
// frame bytes, and the decoder that selects, counts and formats the frames.

#include "decodeengine/frame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace decodeengine {

enum class Method { Edge = 0, Level = 1, Pattern = 2 };

// How bits are recovered from the signal.
struct DemodSettings {
    Method method = Method::Edge;
    double threshold = 3000;                      // sample units; used when autoThreshold is off
    bool autoThreshold = false;                   // threshold follows half the signal's peak level
    double samplesPerBit = kNominalSamplesPerBit; // bit period at the internal rate, 2..100
    bool invert = false;                          // negate the signal before slicing
    bool eitherPolarity = false;                  // also accept the inverted sync word (and invert the frame)

    bool operator==(const DemodSettings &) const = default;
};

constexpr double kMinSamplesPerBit = 2;
constexpr double kMaxSamplesPerBit = 100;
// Length of one sweep of the waveform display, in internal samples: one whole packet.
constexpr int kDisplaySweep = 2000;

// Converts audio to the internal rate: a moving average over rate / 8000 input
// samples, then linear interpolation at the internal sample instants.
class Resampler {
public:
    // Appends the internal-rate samples of input to out. A change of rate restarts it.
    void process(const int16_t *input, size_t count, int rate, std::vector<int32_t> &out);
    void reset() { rate_ = 0; }

private:
    int rate_ = 0;
    int boxLength_ = 1;
    int32_t box_[8] = {};
    int boxPos_ = 0;
    int64_t boxSum_ = 0;
    bool havePrevious_ = false;
    int32_t previous_ = 0;
    int64_t offset_ = 0; // next output's distance past the previous input, in 1/8000 input samples
};

// Recovers frames from internal-rate samples by one of three methods:
// Edge (transitions of the signal), Level (slicing with hysteresis) or Pattern
// (a matched filter correlated with the sync word, then integrate and dump).
class Demodulator {
public:
    using FrameSink = std::function<void(const FrameBytes &)>;

    explicit Demodulator(FrameSink sink);

    // Replaces the settings; a change of method, bit period or polarity restarts
    // bit recovery, the threshold takes effect at once.
    void setSettings(const DemodSettings &settings);
    const DemodSettings &settings() const { return settings_; }

    // Demodulates audio at rate Hz (8,000..48,000).
    void process(const int16_t *samples, size_t count, int rate);

    // The threshold in use: the set one, or the automatic one.
    double threshold() const;
    // The automatic threshold, half the signal's smoothed peak level.
    double autoThreshold() const { return peak_ / 2; }

    // Where the waveform goes: display samples, written with relaxed atomic stores.
    void setDisplay(int16_t *display, size_t samples);

private:
    void restart();
    void step(int32_t x);
    void edgeOrLevel(int32_t x);
    void pattern(int32_t x);
    void bit(int b);
    void syncFound(bool inverted, int64_t packetStart);
    void display(int32_t x);
    void trigger(int64_t packetStart);

    FrameSink sink_;
    DemodSettings settings_;
    Resampler resampler_;
    std::vector<int32_t> internal_;

    int64_t n_ = 0;   // internal sample counter
    double peak_ = 0; // decaying peak of |x|
    double decay_ = 1;

    // Edge and Level.
    int level_ = 0;
    int32_t x1_ = 0, x2_ = 0; // the two previous samples
    double countdown_ = 0;    // samples until the next bit decision

    // Framing.
    uint32_t shift_ = 0;
    bool inFrame_ = false;
    bool frameInverted_ = false;
    int frameBit_ = 0;
    FrameBytes frame_{};

    // Pattern.
    static constexpr int kRing = 8192; // history of the matched filter, a power of two
    std::vector<int32_t> boxRing_;     // raw samples for the moving sum
    std::vector<int64_t> matched_;     // moving sums, indexed by sample counter
    int boxLength_ = 5;
    int64_t boxSum_ = 0;
    int syncOffsets_[kSyncBits] = {}; // distance back from the sync word's last bit end
    bool candidate_ = false;
    int64_t candidateEnd_ = 0, bestEnd_ = 0, bestScore_ = 0;
    bool bestInverted_ = false;
    int64_t nextBitEnd_ = 0;
    int64_t frameStartEnd_ = 0;

    // Display.
    int16_t *display_ = nullptr;
    size_t displaySize_ = 0;
    std::vector<int16_t> history_; // last kHistory samples for the triggered sweep
    static constexpr int kHistory = 8192;
    int sweepPos_ = 0;
    int64_t holdUntil_ = 0; // a triggered trace stays until this sample
};

// The radiosonde type and Mark IIa settings, and the decoder they drive.
struct DecoderSettings {
    int type = 0; // 0..3; 1 is Mark IIa, whose demodulation the settings below choose
    DemodSettings mark2;
    bool useBadCrc = false;
    Home home;
};

// The demodulation settings used for every type but Mark IIa.
DemodSettings fixedDemodSettings();

// Demodulates audio and turns the frames of the selected type into decode lines,
// counting good and bad Mark IIa frames.
class SondeDecoder {
public:
    SondeDecoder();

    void setSettings(const DecoderSettings &settings);
    // Demodulates audio and appends the decode lines of complete frames to lines.
    void process(const int16_t *samples, size_t count, int rate, std::string &lines);

    int64_t goodFrames() const { return good_; }
    int64_t badFrames() const { return bad_; }
    void resetCounts() { good_ = bad_ = 0; }
    double autoThreshold() const { return demod_.autoThreshold(); }
    void setDisplay(int16_t *display, size_t samples) { demod_.setDisplay(display, samples); }

private:
    void frame(const FrameBytes &bytes);

    DecoderSettings settings_;
    Demodulator demod_;
    std::string *lines_ = nullptr;
    int64_t good_ = 0, bad_ = 0;
};

} // namespace decodeengine
