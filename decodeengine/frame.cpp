/*
 * Packs and unpacks a fixed-size frame, stored big-endian with a CRC-16 over the bytes before
 * offset 35, and turns it into one text line. encodeFrame and decodeFrame use the same byte
 * offsets, so one cannot change without the other. Times are seconds since 2000-01-01 00:00 UTC,
 * converted to and from calendar dates through day counts since 1970. decodeLine combines
 * civilTime, fixedText and lookAngles, taken from a home location, into blank-separated fields.
 */
#include "decodeengine/frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace decodeengine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadius = 6371000.0; // metres
constexpr double kDeg = kPi / 180.0;

// Most significant byte first, keeping only the low `bytes` bytes; for example 0x1234 with 2 bytes
// gives 12 34.
void putBig(uint8_t *p, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = uint8_t(v & 0xFF);
        v >>= 8;
    }
}

uint32_t getBig(const uint8_t *p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Moving January and February into the previous year puts the leap day at the end of the year.
    // The days are counted in 400-year eras of 146,097 days, and 719,468 shifts the count so that
    // 1970-01-01 is day 0. For example, 2000-01-01 gives 10957.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kDays1970To2000 = 10957;

// Keeps the last two digits only; for example 5 gives "05" and 123 gives "23".
std::string twoDigits(int v) {
    char b[3] = {char('0' + v / 10 % 10), char('0' + v % 10), 0};
    return b;
}

} // namespace

// CRC-16 with polynomial 0x1021, initial value 0xFFFF, most significant bit first and no final
// XOR; "123456789" gives 0x29B1.
uint16_t crc16(const uint8_t *data, size_t size) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint16_t(data[i]) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

FrameBytes encodeFrame(const Frame &f) {
    FrameBytes b{};
    b[0] = f.type;
    std::memcpy(&b[1], f.id.data(), kIdBytes);
    putBig(&b[9], f.frameNumber, 4);
    putBig(&b[13], f.time, 4);
    // Signed fields are cast to unsigned so their two's-complement bits are stored unchanged.
    putBig(&b[17], uint32_t(f.latitude), 4);
    putBig(&b[21], uint32_t(f.longitude), 4);
    putBig(&b[25], uint32_t(f.height), 4);
    putBig(&b[29], uint16_t(f.velocityEast), 2);
    putBig(&b[31], uint16_t(f.velocityNorth), 2);
    putBig(&b[33], uint16_t(f.velocityUp), 2);
    // The CRC is computed last, after every other byte is in place.
    putBig(&b[35], crc16(b.data(), kFrameBytes - 2), 2);
    return b;
}

// All fields are filled even when the CRC check fails; the result only reports whether it matched.
// Casting back to int32 or int16 restores the sign, so 0xFFFF becomes -1.
bool decodeFrame(const FrameBytes &b, Frame &f) {
    f.type = b[0];
    std::memcpy(f.id.data(), &b[1], kIdBytes);
    f.frameNumber = getBig(&b[9], 4);
    f.time = getBig(&b[13], 4);
    f.latitude = int32_t(getBig(&b[17], 4));
    f.longitude = int32_t(getBig(&b[21], 4));
    f.height = int32_t(getBig(&b[25], 4));
    f.velocityEast = int16_t(getBig(&b[29], 2));
    f.velocityNorth = int16_t(getBig(&b[31], 2));
    f.velocityUp = int16_t(getBig(&b[33], 2));
    return getBig(&b[35], 2) == crc16(b.data(), kFrameBytes - 2);
}

// Longer text is cut to kIdBytes and shorter text is zero-padded; a full-length id has no NUL, and
// decodeLine stops at the end of the array.
void setFrameId(Frame &frame, const std::string &text) {
    frame.id.fill(0);
    std::memcpy(frame.id.data(), text.data(), std::min<size_t>(text.size(), kIdBytes));
}

LookAngles lookAngles(const Home &home, double latitude, double longitude, double height) {
    const double p1 = home.latitude * kDeg, l1 = home.longitude * kDeg;
    const double p2 = latitude * kDeg, l2 = longitude * kDeg;
    const double dl = l2 - l1;

    const double sdp = std::sin((p2 - p1) / 2), sdl = std::sin(dl / 2);
    // Haversine; clamping at 1 keeps sqrt(1 - a) real when rounding pushes a just above 1.
    const double a = std::min(1.0, sdp * sdp + std::cos(p1) * std::cos(p2) * sdl * sdl);
    LookAngles r;
    r.distanceKm = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadius / 1000.0;

    // The initial bearing, clockwise from north. A target due east on the equator gives atan2(sin
    // dl, 0), which is 90 degrees.
    double az = std::atan2(std::sin(dl) * std::cos(p2),
                           std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
                kDeg;
    if (az < 0)
        az += 360;
    r.azimuth = az >= 360 ? 0 : az;

    // Elevation: the line of sight between the two points in earth-centred
    // coordinates, against the home's local vertical.
    const double u1[3] = {std::cos(p1) * std::cos(l1), std::cos(p1) * std::sin(l1), std::sin(p1)};
    const double u2[3] = {std::cos(p2) * std::cos(l2), std::cos(p2) * std::sin(l2), std::sin(p2)};
    const double r1 = kEarthRadius + home.height, r2 = kEarthRadius + height;
    double d[3], len2 = 0, up = 0;
    for (int i = 0; i < 3; ++i) {
        d[i] = r2 * u2[i] - r1 * u1[i];
        len2 += d[i] * d[i];
        up += d[i] * u1[i];
    }
    const double len = std::sqrt(len2);
    // up/len is the sine of the angle above the home's horizon. Identical positions give len 0 and
    // an elevation of 0.
    r.elevation = len > 0 ? std::asin(std::clamp(up / len, -1.0, 1.0)) / kDeg : 0;
    return r;
}

// Non-finite values and formatting failures give "0". A negative value that rounds to zero, such
// as -0.001 at 2 decimals giving "-0.00", loses its sign and becomes "0.00".
std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value))
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return "0";
    std::string s(buf, res.ptr);
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

CivilTime civilTime(uint32_t secondsSince2000) {
    // The input is never negative, so the branches meant for negative eras are not taken here. For
    // example, 0 gives 2000-01-01 00:00:00.
    const int64_t days = secondsSince2000 / 86400 + kDays1970To2000;
    const int64_t secs = secondsSince2000 % 86400;
    // Inverse of daysFromCivil.
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    return CivilTime{int(y), int(m), int(d), int(secs / 3600), int(secs / 60 % 60), int(secs % 60)};
}

// The fields are not range-checked, so hour 25 rolls into the next day. Returns -1 outside
// 0..UINT32_MAX; for example 2000-01-02 00:00:00 gives 86400.
int64_t secondsSince2000(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = daysFromCivil(year, month, day) - kDays1970To2000;
    const int64_t s = days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return s < 0 || s > int64_t(UINT32_MAX) ? -1 : s;
}

std::string decodeLine(const Frame &f, const Home &home) {
    // Identifier: the bytes before the first NUL; bytes that would break the
    // line's blank-separated fields (controls, blanks, non-ASCII) become '?'.
    std::string id;
    for (char c : f.id) {
        if (c == 0)
            break;
        id += (c > ' ' && c <= '~') ? c : '?';
    }
    if (id.empty())
        id = "?";

    const CivilTime t = civilTime(f.time);
    const std::string day = std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day);
    const std::string clock = twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);

    // The stored values are integers in ten-millionths of a degree and hundredths.
    const double lat = f.latitude / 1e7, lon = f.longitude / 1e7, height = f.height / 100.0;
    const double ve = f.velocityEast / 100.0, vn = f.velocityNorth / 100.0;
    const double speed = std::hypot(ve, vn);
    int64_t course = 0;
    // The course is clockwise from north; for example equal east and north velocities give 45.
    // 359.6 rounds to 360, and % 360 turns that into 0. With no horizontal speed the course is 0.
    if (speed > 0) {
        double c = std::atan2(ve, vn) / kDeg;
        course = std::llround(c < 0 ? c + 360 : c) % 360;
    }
    const LookAngles look = lookAngles(home, lat, lon, height);
    std::string az = fixedText(look.azimuth, 1);
    // An azimuth just under 360, such as 359.96, rounds up to "360.0" at one decimal, so it is
    // shown as 0.0.
    if (az == "360.0")
        az = "0.0";

    std::string line;
    line.reserve(128);
    // Thirteen fields in a fixed order, each separated by one blank, with no trailing blank.
    for (const std::string &field : {id, std::to_string(f.frameNumber), day, clock, fixedText(lat, 5),
                                     fixedText(lon, 5), fixedText(height, 2), fixedText(speed, 2),
                                     std::to_string(course), fixedText(f.velocityUp / 100.0, 2),
                                     fixedText(look.distanceKm, 3), az, fixedText(look.elevation, 2)}) {
        if (!line.empty())
            line += ' ';
        line += field;
    }
    line += '\n';
    return line;
}

} // namespace decodeengine
