#pragma once
// The test modulation's frame: its fixed layout, its check sum, and the decode
// line the engine writes for it. MODULATION.md describes the same layout in prose.

#include <array>
#include <cstdint>
#include <string>

namespace decodeengine {

// Bit timing: every signal is a stream of bits at kBitRate; the demodulator works
// at kInternalRate, where a bit lasts kNominalSamplesPerBit samples.
constexpr int kBitRate = 1600;
constexpr int kInternalRate = 8000;
constexpr double kNominalSamplesPerBit = double(kInternalRate) / kBitRate;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 48000;

// Framing: preamble, sync word, then the frame bytes, all sent most significant bit first.
constexpr uint32_t kPreamble = 0xAAAAAAAAu;
constexpr uint32_t kSyncWord = 0x1ACFFC1Du;
constexpr int kPreambleBits = 32;
constexpr int kSyncBits = 32;
constexpr int kFrameBytes = 37;
constexpr int kFrameBits = kFrameBytes * 8;
constexpr int kPacketBits = kPreambleBits + kSyncBits + kFrameBits;
constexpr int kIdBytes = 8;

using FrameBytes = std::array<uint8_t, kFrameBytes>;

// One frame's content in its transmitted units.
struct Frame {
    uint8_t type = 0;                // sonde type 0..3
    std::array<char, kIdBytes> id{}; // identifier, NUL-padded
    uint32_t frameNumber = 0;        // seconds since power-on
    uint32_t time = 0;               // UTC seconds since 2000-01-01 00:00:00
    int32_t latitude = 0;            // 1e-7 degrees, north positive
    int32_t longitude = 0;           // 1e-7 degrees, east positive
    int32_t height = 0;              // centimetres above sea level
    int16_t velocityEast = 0;        // cm/s
    int16_t velocityNorth = 0;       // cm/s
    int16_t velocityUp = 0;          // cm/s

    bool operator==(const Frame &) const = default;
};

// The station's position: origin of distance, azimuth and elevation.
struct Home {
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
    double height = 0;    // metres
};

// CRC-16 with polynomial 0x1021, initial value 0xFFFF, no reflection, no final XOR.
uint16_t crc16(const uint8_t *data, size_t size);

// The frame bytes with a correct check sum in the last two bytes.
FrameBytes encodeFrame(const Frame &frame);
// Reads the fields of the frame bytes; returns whether the check sum matches.
bool decodeFrame(const FrameBytes &bytes, Frame &frame);

// Sets the identifier from text, keeping at most kIdBytes bytes.
void setFrameId(Frame &frame, const std::string &text);

// Distance (km, great circle), azimuth (degrees from north, 0 up to 360) and
// elevation (degrees) of a point seen from home, on a sphere of radius 6371 km.
struct LookAngles {
    double distanceKm = 0;
    double azimuth = 0;
    double elevation = 0;
};
LookAngles lookAngles(const Home &home, double latitude, double longitude, double height);

// The 13-field decode line of a frame seen from home, ended by a line feed.
std::string decodeLine(const Frame &frame, const Home &home);

// A number with a fixed count of decimals in the C locale, rounded to nearest; a
// value that rounds to zero carries no sign.
std::string fixedText(double value, int decimals);

// Calendar date and time of day of seconds since 2000-01-01 00:00:00.
struct CivilTime {
    int year, month, day, hour, minute, second;
};
CivilTime civilTime(uint32_t secondsSince2000);
// Seconds since 2000-01-01 00:00:00 of a date and time; -1 before 2000 or beyond the 32-bit range.
int64_t secondsSince2000(int year, int month, int day, int hour, int minute, int second);

} // namespace decodeengine
