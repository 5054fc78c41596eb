// The engine's entry points through the shared library, with its own thread:
// queued input, the WAVE feed at every rate, whole-line reads, counters, bad
// input, the log, and feeding, polling and reading the display concurrently
// (the ThreadSanitizer build runs this test).
#include "decodeengine/engine.h"
#include "engine/decoder_engine.h"
#include "support_signal.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

using namespace decodeengine;

namespace {

// This is the display memory given to the engine thread, which is created once in the first slot
// and then runs for the rest of the process.
alignas(8) char displayBuffer[DECODEENGINE_DISPLAY_BYTES];

// Treats a queue that is back to its full free capacity as decoded, meaning the engine thread has
// taken every queued sample. It returns false if that has not happened after 60 seconds.
bool waitUntilDecoded() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (GetFreeSpaceInSoundInputBuffer() != kQueueCapacityBytes) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One poll as the application makes it; checks that only whole, non-empty lines come.
std::string poll(int64_t limit = DECODEENGINE_DECODE_READ_LIMIT) {
    static char buffer[DECODEENGINE_DECODE_BUFFER_BYTES];
    const int64_t n = ReadRadiosondeDecodeText(buffer, limit);
    // A count outside 0..limit, or text that is not whole lines, returns a marker string instead,
    // so the caller's comparison fails and shows the marker.
    if (n < 0 || n > limit)
        return "<bad count>";
    std::string text(buffer, size_t(n));
    // Whole lines means the text ends in a line feed and contains no empty line, neither at the
    // start nor between two line feeds.
    if (n > 0 && (text.back() != '\n' || text.front() == '\n' || text.find("\n\n") != std::string::npos))
        return "<not whole lines>";
    return text;
}

std::string pollAll() {
    std::string all;
    // Polls until a poll returns nothing, collecting everything the engine has decoded so far.
    for (std::string t; !(t = poll()).empty();)
        all += t;
    return all;
}

std::string takeLog() {
    static std::vector<char> buffer(DECODEENGINE_SYSLOG_BYTES);
    // The buffer is filled with 'x' first, so a call that writes no terminator is caught. Each
    // call also takes the text, so the next call sees only newer lines.
    std::fill(buffer.begin(), buffer.end(), 'x');
    get_syslog_text(buffer.data());
    const auto nul = std::find(buffer.begin(), buffer.end(), '\0');
    return nul != buffer.end() ? std::string(buffer.begin(), nul) : "<no terminator>";
}

std::vector<int16_t> signal(const std::vector<Frame> &frames, int rate, int badEvery = 0) {
    sondegen::SignalOptions o;
    o.rate = rate;
    o.badEvery = badEvery;
    return sondegen::renderSignal(frames, o);
}

// Queues audio one second (rate samples) at a time. Before each chunk it waits until there is room
// for two bytes per sample, for example 44100 bytes for a 22050-sample chunk.
void queue(const std::vector<int16_t> &audio, int rate) {
    for (size_t at = 0; at < audio.size(); at += size_t(rate)) {
        const size_t n = std::min(audio.size() - at, size_t(rate));
        while (GetFreeSpaceInSoundInputBuffer() < int64_t(n) * 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ProcessRadiosondeSamples(int32_t(n), audio.data() + at, rate);
    }
}

// `autoThreshold` defaults to off because most callers want the fixed threshold.
void setMark2(int64_t method, double threshold, double samplesPerBit, int64_t useBad, int64_t invert,
              int64_t autoThreshold = 0) {
    // In the order the application sends them.
    SetMark2DemodType(method);
    SetMark2AutoThreshold(autoThreshold);
    SetMark2Threshold(threshold);
    SetMark2SamplesPerBit(samplesPerBit);
    SetMark2UseBadCrcPackets(useBad);
    SetMark2InvertSignal(invert);
}

} // namespace

class TestEngineApi : public QObject {
    Q_OBJECT

private slots:
    void queuedInputWaitsForTheThread();
    void waveFeedDecodesFlight_data();
    void waveFeedDecodesFlight();
    void readHandsOverWholeLines();
    void mark2CountsGoodAndBad();
    void thresholdReported();
    void badInputIsLogged_data();
    void badInputIsLogged();
    void logIsBoundedAndTerminated();
    void feedPollAndDisplayConcurrently();
};

// This must be the first slot, because the engine thread is started here and stays running for
// every slot after it.
void TestEngineApi::queuedInputWaitsForTheThread() {
    // Every entry point works before the thread starts; queued samples wait for it.
    const Home h = testsignal::home();
    SetLocation(h.latitude, h.longitude, h.height);
    SetRadiosondeType(0);
    // These are the engine's values before any Mark IIa setting or input: threshold 3000, no
    // packets and an empty queue.
    QCOMPARE(GetMark2Threshold(), 3000.0);
    QCOMPARE(GetMark2GoodPackets(), 0);
    QCOMPARE(GetFreeSpaceInSoundInputBuffer(), kQueueCapacityBytes);

    const auto frames = testsignal::flight(0, 2);
    const auto audio = signal(frames, 8000);
    ProcessRadiosondeSamples(int32_t(audio.size()), audio.data(), 8000);
    // Queued samples take two bytes each, and nothing is taken from the queue yet.
    QCOMPARE(GetFreeSpaceInSoundInputBuffer(), kQueueCapacityBytes - int64_t(audio.size()) * 2);
    // After 50 ms without a thread, the empty poll shows that nothing ran the decoder.
    QThread::msleep(50);
    QCOMPARE(poll(), std::string());

    CreateRadiosondeBackgroundThread(displayBuffer);
    QVERIFY(waitUntilDecoded());
    QCOMPARE(pollAll(), sondegen::expectedLines(frames, {}, h, false));

    // Emptying the log first makes sure the "already running" found next comes from the second
    // create.
    takeLog();
    CreateRadiosondeBackgroundThread(displayBuffer);
    QVERIFY(takeLog().find("already running") != std::string::npos);
}

void TestEngineApi::waveFeedDecodesFlight_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("type");
    QTest::newRow("8000 Hz, LMS6") << 8000 << 0;
    QTest::newRow("11025 Hz, Mark IIa") << 11025 << 1;
    QTest::newRow("44100 Hz, RS41") << 44100 << 2;
    QTest::newRow("48000 Hz, Type 4") << 48000 << 3;
}

void TestEngineApi::waveFeedDecodesFlight() {
    // The application's WAVE feed: the whole file, header included, one second
    // per tick whenever the free space is at least four times the rate.
    QFETCH(int, rate);
    QFETCH(int, type);
    sondegen::FlightOptions f;
    f.type = type;
    f.ascentRate = 30;
    f.burstHeight = 450;
    const auto frames = sondegen::simulateFlight(f);
    // The WAVE bytes, header included, are fed as if they were samples, so the header reaches the
    // decoder as a few extra samples.
    const std::string file = sondegen::waveFile(signal(frames, rate), rate);
    // This home differs from `testsignal::home()`, so the expected lines also show that
    // `SetLocation` took effect.
    const Home home{40.3, -76.9, 30};
    SetLocation(home.latitude, home.longitude, home.height);
    SetRadiosondeType(type);
    setMark2(0, 3000, 5, 0, 0);

    // Free space of at least four bytes per hertz means two seconds of samples fit, which is more
    // than the one-second chunk that follows.
    QVERIFY(GetFreeSpaceInSoundInputBuffer() >= 4 * int64_t(rate));
    std::string text;
    std::vector<int16_t> chunk;
    for (size_t at = 0; at < file.size();) {
        if (GetFreeSpaceInSoundInputBuffer() >= 4 * int64_t(rate)) {
            // `2 * rate` bytes is one second of 16-bit samples. If the file ends on an odd byte,
            // `n / 2` drops that byte.
            const size_t n = std::min(file.size() - at, size_t(2 * rate));
            chunk.resize(n / 2);
            std::memcpy(chunk.data(), file.data() + at, chunk.size() * 2);
            ProcessRadiosondeSamples(int32_t(chunk.size()), chunk.data(), rate);
            at += n;
        }
        // Polling during the feed checks that lines come out whole even while decoding is in
        // progress.
        text += poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QVERIFY(waitUntilDecoded());
    text += pollAll();
    QCOMPARE(QByteArray::fromStdString(text),
             QByteArray::fromStdString(sondegen::expectedLines(frames, {}, home, false)));
}

void TestEngineApi::readHandsOverWholeLines() {
    const Home h = testsignal::home();
    SetLocation(h.latitude, h.longitude, h.height);
    SetRadiosondeType(0);
    const auto frames = testsignal::flight(0, 12);
    queue(signal(frames, 8000), 8000);
    QVERIFY(waitUntilDecoded());
    const auto expected = testsignal::lines(sondegen::expectedLines(frames, {}, testsignal::home(), false));
    // The limits below assume the next lines are as long as the first. For example, with 60-byte
    // lines, a limit of 59 gives nothing and a limit of 90 gives one line.
    const size_t lineLength = expected[0].size() + 1;

    // A limit shorter than the next line gives nothing and keeps the line.
    QCOMPARE(QByteArray::fromStdString(poll(int64_t(lineLength) - 1)), QByteArray());
    // A limit of one and a half lines gives exactly one line.
    for (size_t i = 0; i < 3; ++i)
        QCOMPARE(poll(int64_t(lineLength * 3 / 2)), expected[i] + "\n");
    // The lines not yet taken are still there after the limited polls.
    std::string rest = pollAll();
    QCOMPARE(testsignal::lines(rest).size(), expected.size() - 3);
    // Once the lines are drained, a further poll finds nothing.
    QCOMPARE(poll(), std::string());
}

void TestEngineApi::mark2CountsGoodAndBad() {
    const Home h = testsignal::home();
    SetLocation(h.latitude, h.longitude, h.height);
    SetRadiosondeType(1);
    setMark2(1, 3000, 5, 0, 0);
    // Resetting the counters makes them count this signal alone.
    Mark2ResetGoodBadPackets();
    const auto frames = testsignal::flight(1, 6);
    // With every third frame bad at 22050 Hz, six frames give four good and two bad, and only the
    // four good frames become lines.
    queue(signal(frames, 22050, 3), 22050);
    QVERIFY(waitUntilDecoded());
    QCOMPARE(GetMark2GoodPackets(), 4);
    QCOMPARE(GetMark2BadPackets(), 2);
    QCOMPARE(testsignal::lines(pollAll()).size(), size_t(4));

    Mark2ResetGoodBadPackets();
    QCOMPARE(GetMark2GoodPackets(), 0);
    QCOMPARE(GetMark2BadPackets(), 0);

    // With bad-CRC packets used, the two bad frames are reported as well.
    SetMark2UseBadCrcPackets(1);
    // The same signal is queued again, this time with bad-CRC packets used.
    queue(signal(frames, 22050, 3), 22050);
    QVERIFY(waitUntilDecoded());
    sondegen::SignalOptions o;
    o.badEvery = 3;
    // The options carry `badEvery`, so the expected text includes the two bad frames in their
    // places.
    QCOMPARE(pollAll(), sondegen::expectedLines(frames, o, testsignal::home(), true));
    QCOMPARE(GetMark2GoodPackets(), 4);
    QCOMPARE(GetMark2BadPackets(), 2);
    // The flag is restored so that later slots report only good frames.
    SetMark2UseBadCrcPackets(0);
}

void TestEngineApi::thresholdReported() {
    SetRadiosondeType(1);
    setMark2(0, 2500, 5, 0, 0);
    QCOMPARE(GetMark2Threshold(), 2500.0);
    SetMark2AutoThreshold(1);
    queue(signal(testsignal::flight(1, 2), 8000), 8000);
    QVERIFY(waitUntilDecoded());
    const double t = GetMark2Threshold();
    // With the default amplitude of 8000, the automatic threshold must be above 2800 and at most
    // 4000, and reported as a whole number.
    QVERIFY2(t > 0.35 * 8000 && t <= 0.5 * 8000 && t == std::round(t), QByteArray::number(t).constData());
    QCOMPARE(testsignal::lines(pollAll()).size(), size_t(2));
    SetMark2AutoThreshold(0);
    // Turning automatic off reports the set threshold of 2500 again.
    QCOMPARE(GetMark2Threshold(), 2500.0);
}

void TestEngineApi::badInputIsLogged_data() {
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("message");
    // Row i is handled by case i of the switch in `badInputIsLogged`, so the two lists must stay
    // in the same order.
    const char *rows[][2] = {
        {"type above 3", "radiosonde type 4 is not 0..3"},
        {"negative type", "radiosonde type -1 is not 0..3"},
        {"method above 2", "Mark IIa method 3 is not 0..2"},
        {"flag 2", "invert signal flag 2 is not 0 or 1"},
        {"NaN threshold", "threshold nan is not a number"},
        {"negative threshold", "threshold -5 is not a number of 0 or more"},
        {"samples per bit 0", "samples per bit 0 is not within 2..100"},
        {"infinite samples per bit", "samples per bit inf is not within"},
        {"NaN home", "home location nan, 0, 0 is not three numbers"},
        {"sample count 0", "ProcessRadiosondeSamples: 0 samples; nothing queued"},
        {"negative sample count", "ProcessRadiosondeSamples: -5 samples; nothing queued"},
        {"no samples", "10 samples without data; nothing queued"},
        {"rate 7999", "sample rate 7999 Hz is not within 8000..48000 Hz"},
        {"rate 48001", "sample rate 48001 Hz is not within 8000..48000 Hz"},
        {"queue overflow", "input queue full: 524289 samples (1048578 bytes) dropped"},
        {"read without buffer", "ReadRadiosondeDecodeText: no buffer"},
        {"read limit 0", "ReadRadiosondeDecodeText: limit 0; nothing read"},
        {"device index out of range", "GetSoundDeviceInfo: no device 100000"},
        {"input row out of range", "no input device at row 100000"},
        {"gain NaN", "SetInputGain: gain is not a number"},
        {"gain row out of range", "SetInputGain: no input device at row 100000"},
    };
    for (int i = 0; i < int(std::size(rows)); ++i)
        QTest::newRow(rows[i][0]) << i << QString::fromLatin1(rows[i][1]);
}

void TestEngineApi::badInputIsLogged() {
    // Each bad call is logged and changes nothing.
    QFETCH(int, call);
    QFETCH(QString, message);
    SetRadiosondeType(1);
    // Known type, method and threshold before the bad call, so the checks after it can show that
    // nothing changed.
    setMark2(0, 2500, 5, 0, 0);
    takeLog();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // This is one sample more than the queue holds. For example, 524289 samples are 1048578 bytes,
    // and the whole call is dropped rather than partly queued.
    static std::vector<int16_t> samples(kQueueCapacityBytes / 2 + 1);
    char info[DECODEENGINE_DEVICE_INFO_BYTES], name[DECODEENGINE_DEVICE_NAME_BYTES];
    // The buffers are pre-filled with non-zero bytes, so case 17 proves the call cleared the name
    // and the whole information block.
    std::memset(info, 0x55, sizeof info);
    std::memset(name, 'n', sizeof name);
    switch (call) {
    case 0:
        SetRadiosondeType(4);
        break;
    case 1:
        SetRadiosondeType(-1);
        break;
    case 2:
        SetMark2DemodType(3);
        break;
    case 3:
        SetMark2InvertSignal(2);
        break;
    case 4:
        SetMark2Threshold(nan);
        break;
    case 5:
        SetMark2Threshold(-5);
        break;
    case 6:
        SetMark2SamplesPerBit(0);
        break;
    case 7:
        SetMark2SamplesPerBit(std::numeric_limits<double>::infinity());
        break;
    case 8:
        SetLocation(nan, 0, 0);
        break;
    case 9:
        ProcessRadiosondeSamples(0, samples.data(), 8000);
        break;
    case 10:
        ProcessRadiosondeSamples(-5, samples.data(), 8000);
        break;
    case 11:
        ProcessRadiosondeSamples(10, nullptr, 8000);
        break;
    case 12:
        ProcessRadiosondeSamples(100, samples.data(), 7999);
        break;
    case 13:
        ProcessRadiosondeSamples(100, samples.data(), 48001);
        break;
    case 14:
        ProcessRadiosondeSamples(int32_t(samples.size()), samples.data(), 8000);
        break;
    case 15:
        QCOMPARE(ReadRadiosondeDecodeText(nullptr, 100), 0);
        break;
    case 16:
        QCOMPARE(ReadRadiosondeDecodeText(name, 0), 0);
        break;
    case 17:
        GetSoundDeviceInfo(100000, info, name);
        QCOMPARE(name[0], '\0');
        QVERIFY(std::all_of(info, info + sizeof info, [](char c) { return c == 0; }));
        break;
    case 18:
        StartSoundInput48000(100000);
        break;
    case 19:
        SetInputGain(0, nan);
        break;
    case 20:
        SetInputGain(100000, 0.5);
        break;
    }
    const std::string log = takeLog();
    QVERIFY2(log.find(message.toStdString()) != std::string::npos, log.c_str());
    // The queue is still empty and the threshold still 2500 after the bad call.
    QCOMPARE(GetFreeSpaceInSoundInputBuffer(), kQueueCapacityBytes);
    QCOMPARE(GetMark2Threshold(), 2500.0);
    // The type and method stay: a Mark IIa signal still decodes with Edge.
    queue(signal(testsignal::flight(1, 1), 8000), 8000);
    QVERIFY(waitUntilDecoded());
    QCOMPARE(testsignal::lines(pollAll()).size(), size_t(1));
}

void TestEngineApi::logIsBoundedAndTerminated() {
    takeLog();
    // The first `takeLog` emptied the log, so the second must find nothing new.
    QCOMPARE(takeLog(), std::string()); // nothing new: an empty text, NUL first
    for (int i = 0; i < 10000; ++i)
        SetRadiosondeType(9);
    const std::string log = takeLog();
    // The log stays within its capacity, with up to 200 bytes of slack allowed for the drop
    // notice.
    QVERIFY(log.size() <= kLogCapacity + 200);
    // The drop notice must fall within the first line, ahead of the surviving entries.
    QVERIFY2(log.rfind("older log lines were dropped because the log was not read in time\n") <
                 log.find('\n') + 1,
             log.substr(0, 200).c_str());
    // Even after dropping, the log ends on a whole line.
    QVERIFY(log.back() == '\n');
    QCOMPARE(takeLog(), std::string());
}

void TestEngineApi::feedPollAndDisplayConcurrently() {
    // The engine thread decodes and writes the display while this thread feeds,
    // polls and changes settings, and a third reads the display as the
    // application's paint does.
    std::atomic<bool> done{false};
    std::atomic<int> peak{0};
    // Reads display entries 0 to 1080 through relaxed `atomic_ref` loads, as a paint would, and
    // keeps the highest value seen.
    std::thread painter([&] {
        auto *display = reinterpret_cast<int16_t *>(displayBuffer);
        while (!done.load()) {
            int p = 0;
            for (int i = 0; i <= 1080; ++i)
                p = std::max<int>(p, std::atomic_ref<int16_t>(display[i]).load(std::memory_order_relaxed));
            // Only the painter writes `peak`, so the separate load and store cannot lose a value.
            peak = std::max(peak.load(), p);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    SetRadiosondeType(1);
    setMark2(2, 3000, 5, 0, 0);
    const auto frames = testsignal::flight(1, 10);
    const auto audio = signal(frames, 48000);
    std::string text;
    for (size_t at = 0; at < audio.size();) {
        // Feeds one second at 48000 Hz only while at least two seconds of samples fit in the
        // queue.
        if (GetFreeSpaceInSoundInputBuffer() >= 4 * 48000) {
            const size_t n = std::min(audio.size() - at, size_t(48000));
            ProcessRadiosondeSamples(int32_t(n), audio.data() + at, 48000);
            at += n;
        }
        text += poll();
        GetMark2GoodPackets();
        GetMark2BadPackets();
        // This writes a setting while the engine thread decodes, so the concurrent test covers
        // setting writes as well as reads.
        SetMark2Threshold(GetMark2Threshold()); // what the application's status poll does
        takeLog();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    QVERIFY(waitUntilDecoded());
    text += pollAll();
    // The painter is stopped only after all the input has been decoded, so its reads overlap the
    // whole decode.
    done = true;
    painter.join();
    QCOMPARE(testsignal::lines(text).size(), frames.size());
    // The painter must have seen the signal's 8000 peak, so the display was really written while
    // it read.
    QCOMPARE(peak.load(), 8000);
}

QTEST_GUILESS_MAIN(TestEngineApi)
#include "test_engine_api.moc"
