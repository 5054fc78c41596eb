#pragma once
// The test-signal generator: a simulated balloon flight (ascent, burst, descent,
// drift) as frames of the engine's test modulation, rendered to 16-bit audio,
// plus the decode lines the engine must produce for it.

#include "decodeengine/frame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sondegen {

struct FlightOptions {
    int type = 0;                // sonde type 0..3
    std::string id = "T0000001"; // 1..8 printable characters, no blanks
    uint32_t firstFrame = 1;     // frame number of the first frame
    uint32_t startTime = uint32_t(decodeengine::secondsSince2000(2024, 6, 1, 11, 0, 0)); // UTC
    double latitude = 40.05; // launch position, degrees
    double longitude = -77.05;
    double height = 150;        // launch (and ground) height, metres
    double ascentRate = 5;      // m/s
    double burstHeight = 30000; // m
    int64_t count = 0;          // frames to make; 0: until the frame after landing
};

struct SignalOptions {
    int rate = 48000; // Hz, 8000..48000
    double amplitude = 8000;
    bool invert = false;
    double noise = 0;  // standard deviation of added Gaussian noise, sample units
    uint64_t seed = 1; // noise seed
    int badEvery = 0;  // every k-th frame gets a wrong check sum; 0: none
};

// One second of the flight: one frame per second.
std::vector<decodeengine::Frame> simulateFlight(const FlightOptions &options);

// Whether frame index i (from 0) is sent with a wrong check sum.
inline bool isBadFrame(const SignalOptions &options, size_t i) {
    return options.badEvery > 0 && (i + 1) % size_t(options.badEvery) == 0;
}

// The audio of the frames: frame i starts 0.25 s into second i; silence elsewhere.
std::vector<int16_t> renderSignal(const std::vector<decodeengine::Frame> &frames,
                                  const SignalOptions &options);
// The same audio handed to sink one second at a time.
void renderSignal(const std::vector<decodeengine::Frame> &frames, const SignalOptions &options,
                  const std::function<void(const std::vector<int16_t> &second)> &sink);

// The decode lines the engine produces for the signal when set to the frames'
// type; withBad adds the frames with a wrong check sum, as a Mark IIa engine
// that uses bad-CRC packets reports them.
std::string expectedLines(const std::vector<decodeengine::Frame> &frames, const SignalOptions &options,
                          const decodeengine::Home &home, bool withBad);

// The 44-byte header of a WAVE file (PCM, mono, 16-bit) holding sampleCount samples.
std::string waveHeader(uint64_t sampleCount, int rate);
// A WAVE file: the header and the samples, little-endian.
std::string waveFile(const std::vector<int16_t> &samples, int rate);
// Raw little-endian 16-bit samples.
std::string rawAudio(const std::vector<int16_t> &samples);

// The command-line tool: parses args (without the program name), writes the
// requested files, and returns the exit status; messages go to err.
int runCommandLine(const std::vector<std::string> &args, std::string &out, std::string &err);

} // namespace sondegen
