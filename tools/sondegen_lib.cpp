/*
 * Simulates a radiosonde flight as one Frame per second, renders the frames as audio and produces
 * the decode lines expected for them, all driven by runCommandLine. simulateFlight steps a balloon
 * through ascent, burst, parachute descent and landing under a height-dependent wind. renderSignal
 * encodes each frame into a one-second packet of bipolar samples, with optional Gaussian noise and
 * optionally corrupted frames. expectedLines leaves out corrupted frames through the same
 * isBadFrame call, so audio and lines agree only when both get the same SignalOptions. Audio is
 * written as a WAVE file, whose header needs the total sample count up front, or as raw samples.
 */
#include "tools/sondegen_lib.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

using decodeengine::Frame;
using decodeengine::FrameBytes;

namespace sondegen {

namespace {

constexpr double kEarthRadius = 6371000.0;
constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr int64_t kMaxFrames = 200000; // an open-ended flight stops here whatever happens
constexpr int kPacketOffsetBits = decodeengine::kBitRate / 4; // a packet starts 0.25 s into its second

// Rounds half away from zero, then clamps into range: 40000.4 becomes 32767 and -2.5 becomes -3.
int16_t toInt16(double v) {
    return int16_t(std::clamp<long long>(std::llround(v), -32768, 32767));
}
int32_t toInt32(double v) {
    return int32_t(std::clamp<long long>(std::llround(v), INT32_MIN, INT32_MAX));
}

// Wind in m/s: a jet stream of up to 30 m/s eastward around 11 km, and a slowly turning northward part.
double windEast(double h) {
    // Gives 30 m/s at 11000 m and about 5.2 m/s at 0 m, because the bump falls off over a 5000 m
    // width.
    return 5 + 25 * std::exp(-std::pow((h - 11000) / 5000, 2));
}
double windNorth(double h) {
    // Gives 3 m/s at 0 m and falls to zero near 12.6 km; above that height the sign turns
    // southward.
    return 3 * std::cos(h / 8000);
}

// A reproducible Gaussian noise source (splitmix64 and the Box-Muller transform),
// the same on every platform.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    // Box-Muller makes two independent values from one pair of uniforms; the sine value is stored
    // and returned by the next call.
    double next() {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        // u1 is kept above zero so that the logarithm stays finite.
        const double u1 = (double(nextBits() >> 11) + 1.0) / 9007199254740993.0; // (0, 1]
        const double u2 = double(nextBits() >> 11) / 9007199254740992.0;         // [0, 1)
        const double r = std::sqrt(-2 * std::log(u1));
        spare_ = r * std::sin(2 * 3.14159265358979323846 * u2);
        haveSpare_ = true;
        return r * std::cos(2 * 3.14159265358979323846 * u2);
    }

private:
    uint64_t nextBits() {
        // The same seed always yields the same sequence, whatever the platform's random library.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
    bool haveSpare_ = false;
    double spare_ = 0;
};

// Appends the low bytes of v least significant first, the byte order WAVE uses.
void putLittle(std::string &s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::vector<Frame> simulateFlight(const FlightOptions &o) {
    enum class Phase { Ascent, Descent, Landed };
    Phase phase = Phase::Ascent;
    const double ground = o.height;
    double lat = o.latitude, lon = o.longitude, h = o.height;
    std::vector<Frame> frames;
    // A positive count gives exactly that many frames, capped at kMaxFrames; zero or less runs
    // until landing.
    const int64_t count = o.count > 0 ? std::min(o.count, kMaxFrames) : kMaxFrames;
    for (int64_t i = 0; i < count; ++i) {
        double vu = 0, ve = 0, vn = 0;
        // Once landed, all velocities stay zero, so any later frames repeat the landing point.
        if (phase != Phase::Landed) {
            // Parachute descent: faster in thin air, about 5 m/s at the ground.
            vu = phase == Phase::Ascent ? o.ascentRate : -5 * std::exp((h - ground) / 14000);
            ve = windEast(h);
            vn = windNorth(h);
        }
        Frame f;
        f.type = uint8_t(o.type);
        decodeengine::setFrameId(f, o.id);
        // Frame number and time grow by one per frame and wrap around in uint32.
        f.frameNumber = o.firstFrame + uint32_t(i);
        f.time = o.startTime + uint32_t(i);
        // Positions are stored in 1e-7 degree units, and height and velocities are scaled by 100.
        f.latitude = toInt32(lat * 1e7);
        f.longitude = toInt32(lon * 1e7);
        f.height = toInt32(h * 100);
        f.velocityEast = toInt16(ve * 100);
        f.velocityNorth = toInt16(vn * 100);
        f.velocityUp = toInt16(vu * 100);
        // A frame holds the state at the start of its second; the step below only affects the next
        // frame.
        frames.push_back(f);
        // Without a count, the first landed frame is the last one; with a count, landed frames
        // repeat until the count is reached.
        if (phase == Phase::Landed && o.count <= 0)
            break;

        // One second on.
        h += vu;
        // An overshoot is clamped, so the burst frame lies exactly at burstHeight and the landing
        // frame exactly at the launch height.
        if (phase == Phase::Ascent && h >= o.burstHeight) {
            h = o.burstHeight;
            phase = Phase::Descent;
        } else if (phase == Phase::Descent && h <= ground) {
            h = ground;
            phase = Phase::Landed;
        }
        // Flat-earth step: metres north become degrees of latitude, and metres east are divided by
        // the radius of the parallel. The 0.01 floor keeps the division finite at the poles, and
        // the longitude step uses the already updated latitude.
        lat += vn / kEarthRadius / kDeg;
        lon += ve / (kEarthRadius * std::max(0.01, std::cos(lat * kDeg))) / kDeg;
    }
    return frames;
}

void renderSignal(const std::vector<Frame> &frames, const SignalOptions &o,
                  const std::function<void(const std::vector<int16_t> &)> &sink) {
    using namespace decodeengine;
    // A one bit gives +a and a zero bit -a; inverting swaps the signs.
    const double a = o.invert ? -o.amplitude : o.amplitude;
    Noise noise(o.seed);
    // One buffer of rate samples is reused for every frame; the sink sees its full contents once
    // per frame and must copy whatever it keeps.
    std::vector<int16_t> second(size_t(o.rate));
    for (size_t i = 0; i < frames.size(); ++i) {
        // The packet's bits: preamble, sync word, frame bytes.
        std::array<uint8_t, kPacketBits / 8> p{};
        // Preamble and sync word go in most significant byte first, filling bytes 0 to 7; the
        // frame bytes follow from byte 8.
        for (int k = 0; k < 4; ++k) {
            p[size_t(k)] = uint8_t(kPreamble >> (24 - 8 * k));
            p[size_t(4 + k)] = uint8_t(kSyncWord >> (24 - 8 * k));
        }
        FrameBytes b = encodeFrame(frames[i]);
        // Flipping every bit of the last two frame bytes makes the frames that the usage text
        // calls ones with a wrong check sum.
        if (isBadFrame(o, i)) {
            b[kFrameBytes - 2] ^= 0xFF;
            b[kFrameBytes - 1] ^= 0xFF;
        }
        std::copy(b.begin(), b.end(), p.begin() + 8);

        for (int64_t n = 0; n < o.rate; ++n) {
            // Bits are counted from the packet start, which lies kPacketOffsetBits into the
            // second. Samples before the start or after the last packet bit carry only noise.
            const int64_t k =
                n * kBitRate / o.rate - kPacketOffsetBits; // the packet bit this sample falls in
            double v = 0;
            if (k >= 0 && k < kPacketBits)
                v = ((p[size_t(k / 8)] >> (7 - k % 8)) & 1) ? a : -a;
            if (o.noise > 0)
                v += o.noise * noise.next();
            // Noise is added before rounding, so loud noise clips at the int16 limits.
            second[size_t(n)] = toInt16(v);
        }
        sink(second);
    }
}

std::vector<int16_t> renderSignal(const std::vector<Frame> &frames, const SignalOptions &o) {
    std::vector<int16_t> out;
    // Reserves the exact total of one second of samples per frame.
    out.reserve(frames.size() * size_t(o.rate));
    renderSignal(frames, o,
                 [&](const std::vector<int16_t> &s) { out.insert(out.end(), s.begin(), s.end()); });
    return out;
}

std::string expectedLines(const std::vector<Frame> &frames, const SignalOptions &o,
                          const decodeengine::Home &home, bool withBad) {
    std::string lines;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Corrupted frames are left out, except that --with-bad keeps those of type 1.
        if (isBadFrame(o, i) && !(withBad && frames[i].type == 1))
            continue;
        lines += decodeengine::decodeLine(frames[i], home);
    }
    return lines;
}

std::string waveFile(const std::vector<int16_t> &samples, int rate) {
    return waveHeader(samples.size(), rate) + rawAudio(samples);
}

std::string waveHeader(uint64_t sampleCount, int rate) {
    const uint64_t bytes = sampleCount * 2;
    // Each mono 16-bit sample takes two bytes, and the cap keeps 36 + dataSize within 32 bits. An
    // hour at 48000 Hz is 345600000 bytes, well below the cap.
    const uint32_t dataSize = uint32_t(std::min<uint64_t>(bytes, UINT32_MAX - 36));
    std::string s = "RIFF";
    // The RIFF size counts everything after its own field: the remaining 36 header bytes plus the
    // data.
    putLittle(s, 36 + dataSize, 4);
    s += "WAVEfmt ";
    putLittle(s, 16, 4); // format chunk size
    putLittle(s, 1, 2);  // PCM
    putLittle(s, 1, 2);  // channels
    putLittle(s, uint32_t(rate), 4);
    putLittle(s, uint32_t(rate) * 2, 4); // byte rate
    putLittle(s, 2, 2);                  // block alignment
    putLittle(s, 16, 2);                 // bits per sample
    s += "data";
    putLittle(s, dataSize, 4);
    return s;
}

std::string rawAudio(const std::vector<int16_t> &samples) {
    std::string s;
    s.reserve(samples.size() * 2);
    for (int16_t v : samples)
        putLittle(s, uint16_t(v), 2);
    return s;
}

namespace {

const char *const kUsage =
    "usage: sondegen [options]\n"
    "Writes a simulated radiosonde flight in the Tolvane test modulation.\n"
    "Output (at least one):\n"
    "  --out FILE             WAVE file, 16-bit mono\n"
    "  --raw FILE             raw 16-bit little-endian mono samples\n"
    "  --lines FILE           the decode lines the engine produces ('-': standard output)\n"
    "  --home LAT,LON,HEIGHT  home position for --lines (default 40,-77,100)\n"
    "  --with-bad             --lines also lists the frames with a wrong check sum\n"
    "                         (a Mark IIa engine that uses bad-CRC packets reports them)\n"
    "Flight:\n"
    "  --type N               sonde type 0..3 (default 0)\n"
    "  --id TEXT              identifier, 1..8 characters without blanks (default T0000001)\n"
    "  --frame N              first frame number (default 1)\n"
    "  --time YYYY-MM-DDTHH:MM:SS  UTC time of the first frame (default 2024-06-01T11:00:00)\n"
    "  --start LAT,LON,HEIGHT launch position (default 40.05,-77.05,150)\n"
    "  --ascent M/S           ascent rate, above 0 (default 5)\n"
    "  --burst M              burst height, above the launch height, at most 50000 (default 30000)\n"
    "  --count N              number of frames, one per second (default: until landed)\n"
    "Signal:\n"
    "  --rate HZ              sample rate 8000..48000 (default 48000)\n"
    "  --amplitude A          amplitude 1..32767 (default 8000)\n"
    "  --invert               invert the signal\n"
    "  --noise SIGMA          standard deviation of Gaussian noise, 0..32767 (default 0)\n"
    "  --seed N               noise seed (default 1)\n"
    "  --bad-every K          every K-th frame gets a wrong check sum (default 0: none)\n";

// Accepts only text that from_chars reads in full as a finite number; from_chars ignores the
// locale and rejects a leading '+' or blank.
bool parseNumber(const std::string &text, double &v) {
    const char *end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// A value outside the int64 range makes from_chars report an error, so it is rejected.
bool parseInteger(const std::string &text, int64_t &v) {
    const char *end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseTriple(const std::string &text, double v[3]) {
    // Splits at the first two commas; "1,2,3,4" fails because "3,4" is no number, and text with
    // fewer than two commas fails.
    size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
    return b != std::string::npos && parseNumber(text.substr(0, a), v[0]) &&
           parseNumber(text.substr(a + 1, b - a - 1), v[1]) && parseNumber(text.substr(b + 1), v[2]);
}

// A failure to open, write or close leaves the stream failed, so one check after close catches all
// three.
bool writeFile(const std::string &path, const std::string &data, std::string &err) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), std::streamsize(data.size()));
    f.close();
    if (!f) {
        err += "sondegen: cannot write " + path + "\n";
        return false;
    }
    return true;
}

} // namespace

int runCommandLine(const std::vector<std::string> &args, std::string &out, std::string &err) {
    FlightOptions flight;
    SignalOptions signal;
    decodeengine::Home home{40, -77, 100};
    bool withBad = false;
    std::string wavePath, rawPath, linesPath;

    // Usage errors return 2 with the usage text appended; write failures return 1.
    auto fail = [&](const std::string &message) {
        err += "sondegen: " + message + "\n" + kUsage;
        return 2;
    };
    // Options are handled in order, so a later one overrides an earlier one; --help stops at once
    // with status 0.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &opt = args[i];
        if (opt == "--help" || opt == "-h") {
            out += kUsage;
            return 0;
        }
        if (opt == "--invert") {
            signal.invert = true;
            continue;
        }
        if (opt == "--with-bad") {
            withBad = true;
            continue;
        }
        // Every remaining option takes the next argument as its value. At the end of the list, a
        // word starting with "--" is reported as missing its value and anything else as unknown.
        if (i + 1 >= args.size())
            return fail(opt.rfind("--", 0) == 0 ? opt + " needs a value" : "unknown argument " + opt);
        const std::string &value = args[++i];
        double d = 0, t[3];
        int64_t n = 0;
        // Both helpers leave the parsed value in n or d and check an inclusive range.
        auto integerIn = [&](int64_t lo, int64_t hi) { return parseInteger(value, n) && n >= lo && n <= hi; };
        auto numberIn = [&](double lo, double hi) { return parseNumber(value, d) && d >= lo && d <= hi; };
        auto bad = [&] { return fail("bad value for " + opt + ": " + value); };
        if (opt == "--out")
            wavePath = value;
        else if (opt == "--raw")
            rawPath = value;
        else if (opt == "--lines")
            linesPath = value;
        else if (opt == "--home") {
            if (!parseTriple(value, t))
                return bad();
            home = decodeengine::Home{t[0], t[1], t[2]};
        } else if (opt == "--type") {
            if (!integerIn(0, 3))
                return bad();
            flight.type = int(n);
        } else if (opt == "--id") {
            // The identifier must be 1 to kIdBytes printable ASCII characters other than a space.
            if (value.empty() || value.size() > size_t(decodeengine::kIdBytes) ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c <= '~'; }))
                return bad();
            flight.id = value;
        } else if (opt == "--frame") {
            if (!integerIn(0, UINT32_MAX))
                return bad();
            flight.firstFrame = uint32_t(n);
        } else if (opt == "--time") {
            int y, mo, da, h, mi, s;
            char tail;
            // Text after the seconds matches the trailing %c and makes the count 7, so it is
            // rejected; the field widths also reject a five-digit year.
            if (std::sscanf(value.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &da, &h, &mi, &s, &tail) !=
                    6 ||
                mo < 1 || mo > 12 || da < 1 || da > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
                s < 0)
                return bad();
            const int64_t secs = decodeengine::secondsSince2000(y, mo, da, h, mi, s);
            // The date is kept only when it is not before 2000 and converting the seconds back
            // yields the same day and month.
            const auto c = decodeengine::civilTime(uint32_t(std::max<int64_t>(secs, 0)));
            if (secs < 0 || c.day != da || c.month != mo)
                return bad();
            flight.startTime = uint32_t(secs);
        } else if (opt == "--start") {
            // Latitude is kept within 89 degrees of the equator, which keeps the longitude step's
            // cosine well above its floor.
            if (!parseTriple(value, t) || std::abs(t[0]) > 89 || std::abs(t[1]) > 180 ||
                std::abs(t[2]) > 10000)
                return bad();
            flight.latitude = t[0];
            flight.longitude = t[1];
            flight.height = t[2];
        } else if (opt == "--ascent") {
            if (!numberIn(0.1, 100))
                return bad();
            flight.ascentRate = d;
        } else if (opt == "--burst") {
            // This range is loose; the check after the loop requires the burst to lie above the
            // launch height, whatever the order of the options.
            if (!numberIn(-10000, 50000))
                return bad();
            flight.burstHeight = d;
        } else if (opt == "--count") {
            if (!integerIn(1, kMaxFrames))
                return bad();
            flight.count = n;
        } else if (opt == "--rate") {
            if (!integerIn(decodeengine::kMinSampleRate, decodeengine::kMaxSampleRate))
                return bad();
            signal.rate = int(n);
        } else if (opt == "--amplitude") {
            if (!numberIn(1, 32767))
                return bad();
            signal.amplitude = d;
        } else if (opt == "--noise") {
            if (!numberIn(0, 32767))
                return bad();
            signal.noise = d;
        } else if (opt == "--seed") {
            if (!integerIn(0, INT64_MAX))
                return bad();
            signal.seed = uint64_t(n);
        } else if (opt == "--bad-every") {
            if (!integerIn(0, 1000000))
                return bad();
            signal.badEvery = int(n);
        } else {
            return fail("unknown option " + opt);
        }
    }
    if (wavePath.empty() && rawPath.empty() && linesPath.empty())
        return fail("nothing to write: give --out, --raw or --lines");
    if (flight.burstHeight <= flight.height)
        return fail("the burst height must lie above the launch height");

    // The frames are simulated once and shared by the lines and the audio, so both describe the
    // same flight.
    const std::vector<Frame> frames = simulateFlight(flight);
    // Lines are written first; a failure here returns 1 before any audio file is opened.
    if (!linesPath.empty()) {
        const std::string lines = expectedLines(frames, signal, home, withBad);
        if (linesPath == "-")
            out += lines;
        else if (!writeFile(linesPath, lines, err))
            return 1;
    }
    if (wavePath.empty() && rawPath.empty())
        return 0;
    // Audio is written one second at a time, so a long flight needs little memory.
    std::ofstream wave, raw;
    if (!wavePath.empty()) {
        wave.open(wavePath, std::ios::binary | std::ios::trunc);
        // The header needs the total length up front: one second of samples per frame.
        const std::string header = waveHeader(frames.size() * uint64_t(signal.rate), signal.rate);
        wave.write(header.data(), std::streamsize(header.size()));
    }
    if (!rawPath.empty())
        raw.open(rawPath, std::ios::binary | std::ios::trunc);
    // Each second is converted once and written to whichever streams are open.
    renderSignal(frames, signal, [&](const std::vector<int16_t> &second) {
        const std::string bytes = rawAudio(second);
        if (wave.is_open())
            wave.write(bytes.data(), std::streamsize(bytes.size()));
        if (raw.is_open())
            raw.write(bytes.data(), std::streamsize(bytes.size()));
    });
    bool ok = true;
    // A stream that failed to open, write or close is caught here; each failure adds a message and
    // makes the result 1.
    for (auto [stream, path] : {std::pair{&wave, &wavePath}, std::pair{&raw, &rawPath}}) {
        if (path->empty())
            continue;
        stream->close();
        if (!*stream) {
            err += "sondegen: cannot write " + *path + "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

} // namespace sondegen
