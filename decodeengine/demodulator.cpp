#include "decodeengine/demodulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace decodeengine {

namespace {

constexpr int64_t kHoldSamples = kInternalRate * 3 / 2; // a triggered trace stays 1.5 s

int16_t clamp16(int32_t x) {
    return int16_t(std::clamp<int32_t>(x, -32768, 32767));
}

} // namespace

void Resampler::process(const int16_t *input, size_t count, int rate, std::vector<int32_t> &out) {
    if (rate != rate_) {
        rate_ = rate;
        boxLength_ = std::clamp(rate / kInternalRate, 1, 8);
        std::fill(std::begin(box_), std::end(box_), 0);
        boxPos_ = 0;
        boxSum_ = 0;
        havePrevious_ = false;
        offset_ = 0;
    }
    for (size_t i = 0; i < count; ++i) {
        boxSum_ += input[i] - box_[boxPos_];
        box_[boxPos_] = input[i];
        boxPos_ = boxPos_ + 1 == boxLength_ ? 0 : boxPos_ + 1;
        const int32_t y = int32_t(boxSum_ / boxLength_);
        if (!havePrevious_) {
            havePrevious_ = true;
            previous_ = y;
            continue;
        }
        // Every output instant between the previous input and this one.
        while (offset_ < kInternalRate) {
            out.push_back(previous_ + int32_t(int64_t(y - previous_) * offset_ / kInternalRate));
            offset_ += rate_;
        }
        offset_ -= kInternalRate;
        previous_ = y;
    }
}

Demodulator::Demodulator(FrameSink sink)
    : sink_(std::move(sink)), boxRing_(kRing), matched_(kRing), history_(kHistory) {
    decay_ = std::exp(-1.0 / (2.0 * kInternalRate)); // the peak decays with a 2 s time constant
    restart();
}

void Demodulator::setSettings(const DemodSettings &s) {
    const bool restartNeeded = s.method != settings_.method || s.samplesPerBit != settings_.samplesPerBit ||
                               s.invert != settings_.invert || s.eitherPolarity != settings_.eitherPolarity;
    settings_ = s;
    settings_.samplesPerBit = std::clamp(s.samplesPerBit, kMinSamplesPerBit, kMaxSamplesPerBit);
    if (restartNeeded)
        restart();
}

void Demodulator::restart() {
    const double spb = settings_.samplesPerBit;
    level_ = 0;
    x1_ = x2_ = 0;
    countdown_ = spb;
    shift_ = 0;
    inFrame_ = false;
    frameBit_ = 0;
    boxLength_ = std::max(1, int(std::lround(spb)));
    boxSum_ = 0;
    std::fill(boxRing_.begin(), boxRing_.end(), 0);
    std::fill(matched_.begin(), matched_.end(), 0);
    for (int k = 0; k < kSyncBits; ++k)
        syncOffsets_[k] = int(std::lround((kSyncBits - 1 - k) * spb));
    candidate_ = false;
}

double Demodulator::threshold() const {
    return settings_.autoThreshold ? autoThreshold() : settings_.threshold;
}

void Demodulator::setDisplay(int16_t *display, size_t samples) {
    display_ = display;
    displaySize_ = display ? samples : 0;
    sweepPos_ = 0;
}

void Demodulator::process(const int16_t *samples, size_t count, int rate) {
    internal_.clear();
    resampler_.process(samples, count, rate, internal_);
    for (int32_t x : internal_)
        step(x);
}

void Demodulator::step(int32_t x) {
    if (settings_.invert)
        x = -x;
    // The peak rises over about a dozen bits, so that a short spike (such as a
    // WAVE header fed as samples) does not lift it far, and decays in 2 s.
    const double a = std::abs(x);
    peak_ = a > peak_ ? peak_ + (a - peak_) / 64 : peak_ * decay_;
    display(x);
    if (settings_.method == Method::Pattern)
        pattern(x);
    else
        edgeOrLevel(x);
    ++n_;
}

void Demodulator::edgeOrLevel(int32_t x) {
    const double thr = threshold();
    int level = level_;
    if (settings_.method == Method::Level) {
        // Slicing with hysteresis: the level changes only beyond +-threshold.
        if (x > thr)
            level = 1;
        else if (x < -thr)
            level = 0;
    } else {
        // A rise or fall of more than twice the threshold within two samples.
        const double d = double(x) - x2_;
        if (d > 2 * thr)
            level = 1;
        else if (d < -2 * thr)
            level = 0;
    }
    x2_ = x1_;
    x1_ = x;
    if (level != level_) {
        // The transition lies half a sample back; decide the next bit mid-way through it.
        level_ = level;
        countdown_ = settings_.samplesPerBit / 2 - 0.5;
        return;
    }
    countdown_ -= 1;
    if (countdown_ <= 1e-9) {
        countdown_ += settings_.samplesPerBit;
        bit(level_);
    }
}

void Demodulator::bit(int b) {
    if (inFrame_) {
        b ^= int(frameInverted_);
        uint8_t &byte = frame_[frameBit_ / 8];
        byte = uint8_t((byte << 1) | b);
        if (++frameBit_ == kFrameBits) {
            inFrame_ = false;
            shift_ = 0;
            sink_(frame_);
        }
        return;
    }
    shift_ = (shift_ << 1) | uint32_t(b);
    const int64_t start = n_ - std::lround((kPreambleBits + kSyncBits - 0.5) * settings_.samplesPerBit);
    if (shift_ == kSyncWord)
        syncFound(false, start);
    else if (settings_.eitherPolarity && shift_ == ~kSyncWord)
        syncFound(true, start);
}

void Demodulator::syncFound(bool inverted, int64_t packetStart) {
    inFrame_ = true;
    frameInverted_ = inverted;
    frameBit_ = 0;
    frame_.fill(0);
    trigger(packetStart);
}

void Demodulator::pattern(int32_t x) {
    constexpr int64_t mask = kRing - 1;
    // Matched filter for one bit: the sum of the last boxLength_ samples.
    boxRing_[n_ & mask] = x;
    boxSum_ += x - boxRing_[(n_ - boxLength_) & mask];
    matched_[n_ & mask] = boxSum_;

    if (inFrame_) {
        // Integrate and dump: each bit is the sign of the sum over its window.
        while (inFrame_ && nextBitEnd_ <= n_) {
            bit(matched_[nextBitEnd_ & mask] > 0 ? 1 : 0);
            nextBitEnd_ = frameStartEnd_ + std::lround((frameBit_ + 1) * settings_.samplesPerBit);
        }
        return;
    }

    // The sync word ends here when every bit window has the sign of its bit and
    // the mean level over the word reaches the threshold.
    const double minSum = double(kSyncBits) * boxLength_ * threshold();
    auto score = [&](bool inverted) -> int64_t {
        int64_t sum = 0;
        for (int k = kSyncBits - 1; k >= 0; --k) {
            const int64_t m = matched_[(n_ - syncOffsets_[k]) & mask];
            const bool one = ((kSyncWord >> (kSyncBits - 1 - k)) & 1) != uint32_t(inverted);
            if (one ? m <= 0 : m >= 0)
                return -1;
            sum += m < 0 ? -m : m;
        }
        return double(sum) >= minSum ? sum : -1;
    };
    int64_t s = score(false);
    bool inverted = false;
    if (s < 0 && settings_.eitherPolarity) {
        s = score(true);
        inverted = true;
    }

    if (!candidate_) {
        if (s < 0)
            return;
        // First match: look for the best alignment over the next bit's worth of samples.
        candidate_ = true;
        candidateEnd_ = n_ + boxLength_ - 1;
        bestEnd_ = n_;
        bestScore_ = s;
        bestInverted_ = inverted;
    } else if (s > bestScore_) {
        bestEnd_ = n_;
        bestScore_ = s;
        bestInverted_ = inverted;
    }
    if (n_ < candidateEnd_)
        return;
    candidate_ = false;
    inFrame_ = true;
    frameInverted_ = bestInverted_;
    frameBit_ = 0;
    frame_.fill(0);
    frameStartEnd_ = bestEnd_;
    nextBitEnd_ = bestEnd_ + std::lround(settings_.samplesPerBit);
    trigger(bestEnd_ + 1 - std::lround((kPreambleBits + kSyncBits) * settings_.samplesPerBit));
}

void Demodulator::display(int32_t x) {
    const int16_t v = clamp16(x);
    history_[n_ & (kHistory - 1)] = v;
    if (!display_)
        return;
    const int sweep = int(std::min<size_t>(kDisplaySweep, displaySize_));
    if (sweepPos_ >= sweep) {
        if (n_ < holdUntil_)
            return;
        sweepPos_ = 0; // free run: no packet came within the hold time
    }
    std::atomic_ref<int16_t>(display_[sweepPos_++]).store(v, std::memory_order_relaxed);
}

void Demodulator::trigger(int64_t packetStart) {
    holdUntil_ = n_ + kHoldSamples;
    if (!display_)
        return;
    const int sweep = int(std::min<size_t>(kDisplaySweep, displaySize_));
    const int64_t first = std::max({packetStart, n_ - kHistory + 1, n_ - sweep + 1});
    sweepPos_ = 0;
    for (int64_t i = first; i <= n_; ++i)
        std::atomic_ref<int16_t>(display_[sweepPos_++])
            .store(history_[i & (kHistory - 1)], std::memory_order_relaxed);
}

DemodSettings fixedDemodSettings() {
    DemodSettings s;
    s.method = Method::Level;
    s.autoThreshold = true;
    s.eitherPolarity = true;
    return s;
}

SondeDecoder::SondeDecoder() : demod_([this](const FrameBytes &b) { frame(b); }) {
    setSettings(DecoderSettings{});
}

void SondeDecoder::setSettings(const DecoderSettings &s) {
    settings_ = s;
    demod_.setSettings(s.type == 1 ? s.mark2 : fixedDemodSettings());
}

void SondeDecoder::process(const int16_t *samples, size_t count, int rate, std::string &lines) {
    lines_ = &lines;
    demod_.process(samples, count, rate);
    lines_ = nullptr;
}

void SondeDecoder::frame(const FrameBytes &bytes) {
    Frame f;
    const bool good = decodeFrame(bytes, f);
    if (settings_.type == 1) {
        // Mark IIa: every frame with a bad check sum counts; its fields cannot be
        // trusted, so it is reported only when asked to and when it reads as Mark IIa.
        if (!good) {
            ++bad_;
            if (!settings_.useBadCrc || f.type != 1)
                return;
        } else {
            if (f.type != 1)
                return;
            ++good_;
        }
    } else if (!good || f.type != settings_.type) {
        return;
    }
    if (lines_)
        *lines_ += decodeLine(f, settings_.home);
}

} // namespace decodeengine
