// The demodulator and decoder, driven synchronously: which settings decode the
// generated signal at which rates, the exact good and bad counts, the type
// selection, and a whole flight decoding to exactly the generator's lines.
#include "decodeengine/demodulator.h"
#include "support_signal.h"

#include <QTest>
#include <random>

using namespace decodeengine;

// Each row is one `mark2Settings` case. `rate`, `signalInverted` and `noise` shape the rendered
// signal, the fields up to `useBad` set the decoder, and `good` and `bad` are the counts expected.
// `samplesPerBit` stays at 5 for every input rate in the table.
struct Row {
    int rate = 8000;
    Method method = Method::Edge;
    bool signalInverted = false;
    bool invert = false;
    double samplesPerBit = 5;
    double threshold = 3000;
    bool autoThreshold = false;
    bool useBad = false;
    double noise = 0;
    int good = 4, bad = 2; // of six frames, the third and sixth with a wrong check sum
};
Q_DECLARE_METATYPE(Row)

namespace {

// Builds type-1 decoder settings from a row. The signal-side fields are left out; `mark2Settings`
// puts them into the `SignalOptions`.
DecoderSettings settingsOf(const Row &r) {
    DecoderSettings s;
    s.type = 1;
    s.mark2.method = r.method;
    s.mark2.invert = r.invert;
    s.mark2.samplesPerBit = r.samplesPerBit;
    s.mark2.threshold = r.threshold;
    s.mark2.autoThreshold = r.autoThreshold;
    s.useBadCrc = r.useBad;
    s.home = testsignal::home();
    return s;
}

// Decodes the whole signal in one `process` call and returns the text that call appended.
std::string decodeAll(SondeDecoder &decoder, const std::vector<int16_t> &audio, int rate) {
    std::string lines;
    decoder.process(audio.data(), audio.size(), rate, lines);
    return lines;
}

} // namespace

class TestDemodulator : public QObject {
    Q_OBJECT

private slots:
    void mark2Settings_data();
    void mark2Settings();
    void typeSelectsFrames_data();
    void typeSelectsFrames();
    void chunkingDoesNotMatter();
    void flightDecodesExactly_data();
    void flightDecodesExactly();
    void automaticThresholdFollowsLevel();
    void displayShowsPacketFromItsStart();
    void resamplerKeepsTime_data();
    void resamplerKeepsTime();
};

void TestDemodulator::mark2Settings_data() {
    QTest::addColumn<Row>("row");
    // The names are indexed by `int(m)`, which relies on Edge, Level and Pattern being 0, 1 and 2.
    const char *methodNames[] = {"edge", "level", "pattern"};
    for (int rate : {8000, 11025, 44100, 48000}) {
        for (Method m : {Method::Edge, Method::Level, Method::Pattern}) {
            // Stamps the loop's rate and method onto the row and names it. A name looks like
            // "44100 pattern: threshold 0".
            auto add = [&](const char *what, Row r) {
                r.rate = rate;
                r.method = m;
                const QByteArray name = QByteArray::number(rate) + " " + methodNames[int(m)] + ": " + what;
                QTest::newRow(name.constData()) << r;
            };
            Row r;
            add("nominal settings decode", r);
            // Each case starts from a fresh `Row{}`, so only the settings named in that case
            // differ from the nominal ones.
            r = Row{};
            r.useBad = true;
            add("bad-CRC frames reported when used", r);
            r = Row{};
            // The signal is inverted and the decoder inverts it back, so the default four good and
            // two bad frames are expected.
            r.signalInverted = r.invert = true;
            add("inverted signal with invert on", r);
            r = Row{};
            r.signalInverted = true;
            r.good = r.bad = 0;
            add("inverted signal with invert off", r);
            r = Row{};
            r.invert = true;
            r.good = r.bad = 0;
            add("plain signal with invert on", r);
            r = Row{};
            // A bit length of 4 or 6.5 is far enough from the signal's 5 that not even the sync
            // word is found, so there are no bad frames either.
            r.samplesPerBit = 4;
            r.good = r.bad = 0;
            add("4 samples per bit", r);
            r = Row{};
            r.samplesPerBit = 6.5;
            r.good = r.bad = 0;
            add("6.5 samples per bit", r);
            r = Row{};
            r.samplesPerBit = 5.1;
            // The sync word still matches, but the frame's long runs of equal bits
            // (zero bytes) drift by more than half a bit: every frame fails its check.
            r.good = 0;
            // All six frames fail, the four intact ones as well as the two with a wrong check sum.
            r.bad = 6;
            add("5.1 samples per bit", r);
            r = Row{};
            r.threshold = 0;
            add("threshold 0", r);
            r = Row{};
            // Against an amplitude of 8000 (the preamble level the display test reads), 6000 is
            // three quarters of it and 8100 is just above it.
            r.threshold = 6000;
            add("threshold three quarters of the amplitude", r);
            r = Row{};
            r.threshold = 8100;
            r.good = r.bad = 0;
            add("threshold above the amplitude", r);
            r = Row{};
            r.threshold = 20000;
            r.autoThreshold = true;
            // A fixed threshold of 20000 is far above the amplitude and would decode nothing.
            // Passing therefore proves the automatic threshold replaced it.
            add("automatic threshold ignores the set one", r);
            r = Row{};
            r.noise = 800;
            r.autoThreshold = true;
            add("noise with automatic threshold", r);
        }
    }
}

void TestDemodulator::mark2Settings() {
    QFETCH(Row, row);
    const auto frames = testsignal::flight(1, 6);
    sondegen::SignalOptions o;
    o.rate = row.rate;
    o.invert = row.signalInverted;
    o.noise = row.noise;
    // A fixed seed makes the noise identical on every run, so the exact counts hold.
    o.seed = 7;
    // With `badEvery` at 3, the third and sixth frames get a wrong check sum.
    o.badEvery = 3;

    SondeDecoder decoder;
    decoder.setSettings(settingsOf(row));
    const std::string lines = decodeAll(decoder, sondegen::renderSignal(frames, o), row.rate);

    QCOMPARE(decoder.goodFrames(), row.good);
    QCOMPARE(decoder.badFrames(), row.bad);
    // The options are passed along so the expected text knows which frames are bad. Those frames
    // appear only when `useBad` is set. No lines are expected when nothing decodes as good, even
    // in the 5.1 case with six bad frames.
    const std::string expected =
        row.good > 0 ? sondegen::expectedLines(frames, o, testsignal::home(), row.useBad) : std::string();
    QCOMPARE(QByteArray::fromStdString(lines), QByteArray::fromStdString(expected));
}

void TestDemodulator::typeSelectsFrames_data() {
    QTest::addColumn<int>("type");
    for (int t = 0; t < 4; ++t)
        QTest::newRow(QByteArray("type " + QByteArray::number(t)).constData()) << t;
}

void TestDemodulator::typeSelectsFrames() {
    // Frames of all four types in turn, the type-2 frame inverted in the signal
    // as another transmitter might send it: each type reports its own frames only,
    // and only Mark IIa counts.
    QFETCH(int, type);
    std::vector<Frame> frames = testsignal::flight(0, 8);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].type = uint8_t(i % 4);
    sondegen::SignalOptions o;
    o.rate = 11025;
    std::vector<int16_t> audio = sondegen::renderSignal(frames, o);

    SondeDecoder decoder;
    DecoderSettings s;
    s.type = type;
    s.home = testsignal::home();
    decoder.setSettings(s);
    const auto got = testsignal::lines(decodeAll(decoder, audio, o.rate));

    // Each selected type must find exactly its two frames, at indices `type` and `type + 4`.
    QCOMPARE(got.size(), size_t(2));
    for (size_t k = 0; k < 2; ++k) {
        const size_t i = size_t(type) + 4 * k;
        // `lines` strips the line feed that `decodeLine` includes, so it is added back before
        // comparing.
        QCOMPARE(got[k] + "\n", decodeLine(frames[i], testsignal::home()));
    }
    // Only type 1 moves the good and bad counters. For the other types both stay 0 even though
    // their lines are decoded.
    QCOMPARE(decoder.goodFrames(), type == 1 ? 2 : 0);
    QCOMPARE(decoder.badFrames(), 0);
}

void TestDemodulator::chunkingDoesNotMatter() {
    const auto frames = testsignal::flight(1, 5);
    sondegen::SignalOptions o;
    o.rate = 44100;
    o.noise = 800;
    const std::vector<int16_t> audio = sondegen::renderSignal(frames, o);
    DecoderSettings s;
    s.type = 1;
    // The Pattern method with noise at 44100 Hz exercises a demodulator state that is carried from
    // one `process` call to the next.
    s.mark2.method = Method::Pattern;

    SondeDecoder whole;
    whole.setSettings(s);
    const std::string expected = decodeAll(whole, audio, o.rate);
    // The whole-signal decode must find all five frames, so the piecewise comparison below is not
    // trivially between two empty strings.
    QCOMPARE(testsignal::lines(expected).size(), size_t(5));

    SondeDecoder pieces;
    pieces.setSettings(s);
    std::mt19937 random(3);
    std::string got;
    for (size_t at = 0; at < audio.size();) {
        // Chunk sizes run from 1 to 3000 samples, drawn from a seeded generator, with the last
        // chunk clipped to what is left. Packets and resampling steps get split at arbitrary
        // points, yet the output must match the single-call decode byte for byte.
        const size_t n = std::min(audio.size() - at, size_t(random() % 3000 + 1));
        pieces.process(audio.data() + at, n, o.rate, got);
        at += n;
    }
    QCOMPARE(QByteArray::fromStdString(got), QByteArray::fromStdString(expected));
}

void TestDemodulator::flightDecodesExactly_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("type");
    QTest::newRow("8000 Hz, type 0") << 8000 << 0;
    QTest::newRow("22050 Hz, Mark IIa") << 22050 << 1;
    QTest::newRow("48000 Hz, type 3") << 48000 << 3;
}

void TestDemodulator::flightDecodesExactly() {
    // Ascent, burst, descent and landing, at the default settings.
    QFETCH(int, rate);
    QFETCH(int, type);
    sondegen::FlightOptions f;
    f.type = type;
    f.ascentRate = 25;
    f.burstHeight = 500;
    const auto frames = sondegen::simulateFlight(f);
    // More than 60 frames shows that the default flight length covers ascent, burst, descent and
    // landing.
    QVERIFY(frames.size() > 60);
    sondegen::SignalOptions o;
    o.rate = rate;

    SondeDecoder decoder;
    DecoderSettings s;
    s.type = type;
    s.home = testsignal::home();
    decoder.setSettings(s);
    const std::string lines = decodeAll(decoder, sondegen::renderSignal(frames, o), rate);
    QCOMPARE(QByteArray::fromStdString(lines),
             QByteArray::fromStdString(sondegen::expectedLines(frames, o, s.home, false)));
}

void TestDemodulator::automaticThresholdFollowsLevel() {
    const auto frames = testsignal::flight(1, 3);
    for (double amplitude : {2000.0, 16000.0}) {
        sondegen::SignalOptions o;
        o.amplitude = amplitude;
        SondeDecoder decoder;
        // `o.rate` is left at its default, and the same value is passed to the decoder, so signal
        // and decoder agree on the rate.
        decodeAll(decoder, sondegen::renderSignal(frames, o), o.rate);
        // Half the peak, which decays by a quarter in the half second after the last packet.
        QVERIFY2(decoder.autoThreshold() > 0.35 * amplitude && decoder.autoThreshold() <= 0.5 * amplitude,
                 QByteArray::number(decoder.autoThreshold()).constData());
    }
}

void TestDemodulator::displayShowsPacketFromItsStart() {
    // The triggered sweep starts at the packet's first bit: the preamble's
    // alternating bits, five samples each at 8000 Hz.
    const auto frames = testsignal::flight(0, 1);
    sondegen::SignalOptions o;
    o.rate = 8000;
    // The display buffer starts as zeros and is large enough to hold index `kDisplaySweep`.
    std::vector<int16_t> display(50000, 0);
    SondeDecoder decoder;
    decoder.setDisplay(display.data(), display.size());
    const std::vector<int16_t> audio = sondegen::renderSignal(frames, o);
    // The feed ends ten samples past the packet's end, taken as 2000 samples plus five samples per
    // packet bit. That way exactly one packet can trigger a sweep.
    const size_t packetEnd = 2000 + kPacketBits * 5;
    std::string lines;
    decoder.process(audio.data(), packetEnd + 10, o.rate, lines);
    QCOMPARE(testsignal::lines(lines).size(), size_t(1));
    for (int bit = 0; bit < kPreambleBits; ++bit)
        QCOMPARE(display[size_t(2 + 5 * bit)], int16_t(bit % 2 == 0 ? 8000 : -8000));
    // Index `kDisplaySweep` lies just past the sweep, so a zero there shows nothing beyond one
    // packet was written.
    QCOMPARE(display[kDisplaySweep], int16_t(0)); // the sweep is one packet long
}

void TestDemodulator::resamplerKeepsTime_data() {
    QTest::addColumn<int>("rate");
    for (int rate : {8000, 11025, 16000, 22050, 44100, 48000})
        QTest::newRow(QByteArray::number(rate).constData()) << rate;
}

void TestDemodulator::resamplerKeepsTime() {
    // Ten seconds in uneven pieces give ten seconds at the internal rate, and a
    // constant input stays constant.
    QFETCH(int, rate);
    // Ten seconds of the constant 1234 at the input rate.
    std::vector<int16_t> input(size_t(rate) * 10, 1234);
    Resampler r;
    std::vector<int32_t> out;
    // Pieces of 999 samples do not divide any of the rates evenly, so a resampling step often
    // straddles two calls. The last piece is shorter.
    for (size_t at = 0; at < input.size(); at += 999)
        r.process(input.data() + at, std::min<size_t>(999, input.size() - at), rate, out);
    // One output sample of slack is allowed for rounding at the end.
    QVERIFY(std::abs(int64_t(out.size()) - 10 * kInternalRate) <= 1);
    // The first ten outputs are skipped while the resampler settles from its initial state.
    const size_t settled = 10;
    QVERIFY(std::all_of(out.begin() + settled, out.end(), [](int32_t v) { return v == 1234; }));
}

QTEST_GUILESS_MAIN(TestDemodulator)
#include "test_demodulator.moc"
