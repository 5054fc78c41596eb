// The test-signal generator: the flight it simulates, the audio it renders, the
// WAVE header, and its command line.
#include "tools/sondegen_lib.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sondegen;

// Most slots build the option structs directly and call the library's functions. Only the
// command-line slots go through argument parsing.
class TestSondegen : public QObject {
    Q_OBJECT

private slots:
    void flightClimbsBurstsFallsAndLands();
    void framesAfterLandingStayPut();
    void signalLevelsAndNoise();
    void waveHeader();
    void commandLineWritesFiles();
    void commandLineRefusesBadArguments_data();
    void commandLineRefusesBadArguments();
};

// The asserted numbers read heights in centimetres: the 300 m burst is 30000, every frame stays at
// or above 15000, and the climb rate of 10 m/s shows as a velocityUp of 1000.
void TestSondegen::flightClimbsBurstsFallsAndLands() {
    FlightOptions o;
    o.ascentRate = 10;
    o.burstHeight = 300;
    o.firstFrame = 77;
    const auto frames = simulateFlight(o);
    QVERIFY(frames.size() > 20);
    const auto burst = std::max_element(frames.begin(), frames.end(),
                                        [](const auto &a, const auto &b) { return a.height < b.height; });
    QCOMPARE(burst->height, 30000);
    QCOMPARE(burst - frames.begin(), 15); // 150 m to 300 m at 10 m/s
    // Frame numbers count up from firstFrame and times count up from startTime by one per index,
    // so each frame stands for one second.
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto &f = frames[i];
        QCOMPARE(f.frameNumber, 77u + uint32_t(i));
        QCOMPARE(f.time, o.startTime + uint32_t(i));
        QVERIFY(f.height >= 15000);
        if (i > 0) {
            QVERIFY(f.longitude > frames[i - 1].longitude || f.velocityEast == 0); // drifts east until landed
            // Each second moves the height by the vertical speed (to a centimetre of
            // rounding), except the last, which stops at the ground.
            const int32_t step = f.height - frames[i - 1].height;
            QVERIFY(std::abs(step - frames[i - 1].velocityUp) <= 1 || i + 1 == frames.size());
        }
        // Frames before the burst frame climb at exactly 1000. Every later frame except the last
        // falls faster than 400.
        if (burst > frames.begin() + long(i))
            QCOMPARE(f.velocityUp, int16_t(1000));
        else if (i + 1 < frames.size())
            QVERIFY(f.velocityUp < -400); // under the parachute, about 5 m/s near the ground
    }
    // The final frame is back at 15000 with all three velocities zero, while the frame before it
    // is still above 15000. So the flight ends with exactly one landed frame.
    const auto &landed = frames.back();
    QCOMPARE(landed.height, 15000);
    QCOMPARE(landed.velocityUp, int16_t(0));
    QCOMPARE(landed.velocityEast, int16_t(0));
    QCOMPARE(landed.velocityNorth, int16_t(0));
    QCOMPARE(frames[frames.size() - 2].height > 15000, true);
}

// The first run, with the default count, gives the length of the flight up to landing. Asking for
// five more frames shows that the extra frames repeat the landed position.
void TestSondegen::framesAfterLandingStayPut() {
    FlightOptions o;
    o.ascentRate = 50;
    o.burstHeight = 200;
    const size_t untilLanded = simulateFlight(o).size();
    o.count = int64_t(untilLanded) + 5;
    const auto frames = simulateFlight(o);
    QCOMPARE(frames.size(), untilLanded + 5);
    for (size_t i = untilLanded; i < frames.size(); ++i) {
        QCOMPARE(frames[i].latitude, frames[untilLanded - 1].latitude);
        QCOMPARE(frames[i].longitude, frames[untilLanded - 1].longitude);
        QCOMPARE(frames[i].height, frames[untilLanded - 1].height);
    }
}

// Two frames at 11025 Hz render 2 × 11025 samples, one second per frame. Without noise, each
// sample is 0 or ±amplitude.
void TestSondegen::signalLevelsAndNoise() {
    FlightOptions f;
    f.count = 2;
    const auto frames = simulateFlight(f);
    SignalOptions o;
    o.rate = 11025;
    o.amplitude = 1234;
    const auto clean = renderSignal(frames, o);
    QCOMPARE(clean.size(), size_t(2 * 11025));
    QVERIFY(
        std::all_of(clean.begin(), clean.end(), [](int16_t v) { return v == 0 || v == 1234 || v == -1234; }));
    QCOMPARE(clean[0], int16_t(0));                // silence before the packet
    QCOMPARE(clean[11025 / 4 + 1], int16_t(1234)); // the preamble starts with a 1
    QCOMPARE(clean[11025 - 1], int16_t(0));        // and after it

    // Inverting must negate every sample exactly.
    o.invert = true;
    const auto inverted = renderSignal(frames, o);
    for (size_t i = 0; i < clean.size(); ++i)
        QCOMPARE(inverted[i], int16_t(-clean[i]));

    // The same seed must reproduce the noisy signal and another seed must change it. The
    // difference from the clean signal must have a mean within 20 of 0 and a root mean square
    // within 20 of the noise setting, 500.
    o.invert = false;
    o.noise = 500;
    o.seed = 11;
    const auto noisy = renderSignal(frames, o);
    QCOMPARE(renderSignal(frames, o), noisy);
    o.seed = 12;
    QVERIFY(renderSignal(frames, o) != noisy);
    double sum = 0, sum2 = 0;
    for (size_t i = 0; i < noisy.size(); ++i) {
        const double d = noisy[i] - clean[i];
        sum += d;
        sum2 += d * d;
    }
    QVERIFY(std::abs(sum / noisy.size()) < 20);
    QVERIFY(std::abs(std::sqrt(sum2 / noisy.size()) - 500) < 20);
}

// Three samples make 6 data bytes, so the RIFF size is 36 + 6 = 42 (0x2a) and the byte rate is
// 11025 × 2 = 22050. Fields are little-endian, so -2 is written as fe ff.
void TestSondegen::waveHeader() {
    const std::string wave = waveFile({1, -2, 3}, 11025);
    QCOMPARE(QByteArray::fromStdString(wave).toHex(),
             QByteArray("52494646" // RIFF
                        "2a000000" // 36 + 6 data bytes
                        "57415645" // WAVE
                        "666d7420" // fmt
                        "10000000" // 16-byte format chunk
                        "0100"     // PCM
                        "0100"     // mono
                        "112b0000" // 11025 Hz
                        "22560000" // 22050 bytes per second
                        "0200"     // block alignment
                        "1000"     // 16 bits
                        "64617461" // data
                        "06000000" // 6 bytes
                        "0100feff0300"));
}

// Three frames at 8000 Hz with 16-bit samples make 48000 bytes after the 44-byte header, and those
// bytes must equal the raw file. The structs rebuilt by hand show how --type, --id, --count,
// --rate, --bad-every, --noise, --home and --with-bad map onto the library's arguments.
void TestSondegen::commandLineWritesFiles() {
    QTemporaryDir dir;
    const std::string wave = dir.filePath("f.wav").toStdString(), raw = dir.filePath("f.raw").toStdString(),
                      lines = dir.filePath("f.txt").toStdString();
    std::string out, err;
    const std::vector<std::string> flight = {"--type", "1",         "--id",       "K9",          "--count",
                                             "3",      "--rate",    "8000",       "--bad-every", "2",
                                             "--home", "41,-76,50", "--with-bad", "--noise",     "100"};
    std::vector<std::string> args = flight;
    args.insert(args.end(), {"--out", wave, "--raw", raw, "--lines", lines});
    QCOMPARE(runCommandLine(args, out, err), 0);
    QCOMPARE(err, std::string());

    auto read = [](const std::string &path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray w = read(wave), r = read(raw), l = read(lines);
    QCOMPARE(w.size(), 44 + 3 * 8000 * 2);
    QCOMPARE(w.mid(44), r);

    FlightOptions f;
    f.type = 1;
    f.id = "K9";
    f.count = 3;
    SignalOptions s;
    s.rate = 8000;
    s.badEvery = 2;
    s.noise = 100;
    QCOMPARE(l.toStdString(), expectedLines(simulateFlight(f), s, decodeengine::Home{41, -76, 50}, true));
    QCOMPARE(QByteArray::fromStdString(rawAudio(renderSignal(simulateFlight(f), s))), r);

    // With "-" as the lines path, the text goes to the out string and must match the file written
    // before.
    args = flight;
    args.insert(args.end(), {"--lines", "-"});
    out.clear();
    QCOMPARE(runCommandLine(args, out, err), 0);
    QCOMPARE(QByteArray::fromStdString(out), l);
}

// Every row expects exit code 2, its message within err, the usage text and an empty out. All rows
// except the first pass "--lines -", so that a missing output is not the error reported. 7999 and
// 48001 lie just outside the accepted rates, and 2023 is not a leap year.
void TestSondegen::commandLineRefusesBadArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing to write") << QStringList{"--type", "1"} << "nothing to write";
    QTest::newRow("unknown option") << QStringList{"--lines", "-", "--bogus", "1"}
                                    << "unknown option --bogus";
    QTest::newRow("missing value") << QStringList{"--lines", "-", "--count"} << "--count needs a value";
    QTest::newRow("rate 7999") << QStringList{"--lines", "-", "--rate", "7999"}
                               << "bad value for --rate: 7999";
    QTest::newRow("rate 48001") << QStringList{"--lines", "-", "--rate", "48001"}
                                << "bad value for --rate: 48001";
    QTest::newRow("type 4") << QStringList{"--lines", "-", "--type", "4"} << "bad value for --type: 4";
    QTest::newRow("identifier too long")
        << QStringList{"--lines", "-", "--id", "ABCDEFGHI"} << "bad value for --id";
    QTest::newRow("identifier with blank")
        << QStringList{"--lines", "-", "--id", "A B"} << "bad value for --id";
    QTest::newRow("no such day") << QStringList{"--lines", "-", "--time", "2023-02-29T00:00:00"}
                                 << "bad value for --time";
    QTest::newRow("trailing text") << QStringList{"--lines", "-", "--amplitude", "100x"}
                                   << "bad value for --amplitude: 100x";
    QTest::newRow("amplitude 0") << QStringList{"--lines", "-", "--amplitude", "0"}
                                 << "bad value for --amplitude";
    QTest::newRow("home not three numbers")
        << QStringList{"--lines", "-", "--home", "40,-77"} << "bad value for --home";
    QTest::newRow("burst below launch")
        << QStringList{"--lines", "-", "--burst", "100"} << "burst height must lie above the launch height";
}

// QVERIFY2 prints the whole error text when the expected message is absent.
void TestSondegen::commandLineRefusesBadArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    std::vector<std::string> a;
    for (const QString &s : args)
        a.push_back(s.toStdString());
    std::string out, err;
    QCOMPARE(runCommandLine(a, out, err), 2);
    QVERIFY2(err.find(message.toStdString()) != std::string::npos, err.c_str());
    QVERIFY(err.find("usage: sondegen") != std::string::npos);
    QCOMPARE(out, std::string());
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, which is enough for QFile and QTemporaryDir.
QTEST_GUILESS_MAIN(TestSondegen)
#include "test_sondegen.moc"
