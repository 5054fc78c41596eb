// Live input without sound hardware: an ALSA configuration in a temporary home
// folder defines a capture device that reads a raw file made by the generator.
#include "engine/decoder_engine.h"
#include "support_signal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// This is the display memory handed to the engine thread. It is a namespace-level array because
// that thread keeps writing into it until the process ends.
alignas(8) char displayBuffer[DECODEENGINE_DISPLAY_BYTES];

// Reads a little-endian 32-bit field of the device information block at a byte offset. For
// example, bytes 01 00 00 00 read as 1.
uint32_t field(const unsigned char *info, int offset) {
    return uint32_t(info[offset]) | uint32_t(info[offset + 1]) << 8 | uint32_t(info[offset + 2]) << 16 |
           uint32_t(info[offset + 3]) << 24;
}

// Polls the decoder's output every 5 ms until `wantLines` complete lines have arrived or the time
// runs out. On timeout it returns whatever arrived, which may be fewer lines or a partial line.
std::string readFor(std::chrono::milliseconds duration, size_t wantLines) {
    std::string text;
    // The buffer is static so that a decode-buffer-sized array does not sit on the stack. The
    // reads are sequential, so sharing it is fine.
    static char buffer[DECODEENGINE_DECODE_BUFFER_BYTES];
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline && testsignal::lines(text).size() < wantLines) {
        // The read returns how many bytes it placed in the buffer, and only that many are
        // appended.
        text.append(buffer, size_t(ReadRadiosondeDecodeText(buffer, DECODEENGINE_DECODE_READ_LIMIT)));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return text;
}

} // namespace

class TestCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceListShowsTheFileDevice();
    void captureDecodesFlight();
    void gainZeroSilencesInput();
    void stopIsHarmlessWhenStopped();
    void exitStopsRunningInput();

private:
    // This temporary folder becomes HOME. It holds the raw signal file and the `.asoundrc` that
    // points ALSA at it, and it is removed when the test object is destroyed.
    QTemporaryDir home_;
    std::vector<decodeengine::Frame> frames_;
    // This is the test device's position among input-capable devices, not its device index. It
    // stays -1 until `deviceListShowsTheFileDevice` finds it, so the later slots depend on QtTest
    // running the slots in declaration order.
    int64_t row_ = -1;
};

void TestCapture::initTestCase() {
    QVERIFY(home_.isValid());
    // Eight Mark IIa frames make a signal that is short enough to decode well within the capture
    // test's 30-second limit.
    frames_ = testsignal::flight(1, 8);
    sondegen::SignalOptions o;
    o.rate = 48000;
    o.amplitude = 6000;
    // The signal is rendered at 48000 Hz because the capture tests start input with
    // `StartSoundInput48000`.
    const std::string raw = sondegen::rawAudio(sondegen::renderSignal(frames_, o));
    const QString rawPath = home_.filePath("flight.raw");
    QFile rawFile(rawPath);
    QVERIFY(rawFile.open(QIODevice::WriteOnly));
    rawFile.write(raw.data(), qint64(raw.size()));
    rawFile.close();

    // Capture reads the raw file through the file plugin; the null device
    // underneath supplies the timing (none: it is read as fast as asked).
    QFile rc(home_.filePath(".asoundrc"));
    QVERIFY(rc.open(QIODevice::WriteOnly));
    // The `hint` description is what makes the device list show the name "Tolvane test signal
    // (tolvanetest)", which the device-list test looks for.
    rc.write(QByteArray("pcm.tolvanetest {\n"
                        "  type file\n"
                        "  slave.pcm null\n"
                        "  file \"/dev/null\"\n"
                        "  infile \"") +
             QFile::encodeName(rawPath) +
             "\"\n"
             "  format raw\n"
             "  hint { show on description \"Tolvane test signal\" }\n"
             "}\n");
    rc.close();
    // ALSA reads its configuration at its first use, which comes after this.
    qputenv("HOME", QFile::encodeName(home_.path()));

    // The engine thread starts before the settings are sent. The settings then select type 1 with
    // method 0 and a fixed threshold of 3000, the same Mark IIa settings the demodulator tests use
    // as nominal.
    CreateRadiosondeBackgroundThread(displayBuffer);
    const decodeengine::Home h = testsignal::home();
    SetLocation(h.latitude, h.longitude, h.height);
    SetRadiosondeType(1);
    SetMark2DemodType(0);
    SetMark2AutoThreshold(0);
    SetMark2Threshold(3000);
}

void TestCapture::deviceListShowsTheFileDevice() {
    // The returned count bounds the indices that `GetSoundDeviceInfo` accepts.
    const int64_t n = BuildSoundDeviceList();
    unsigned char info[DECODEENGINE_DEVICE_INFO_BYTES];
    char name[DECODEENGINE_DEVICE_NAME_BYTES];
    int64_t inputRow = 0;
    for (int64_t i = 0; i < n; ++i) {
        // The name is filled with 'x' first, so the `memchr` check below proves the call wrote a
        // terminator inside the buffer.
        std::memset(name, 'x', sizeof name);
        GetSoundDeviceInfo(i, info, name);
        QVERIFY(std::memchr(name, 0, sizeof name));
        // Field 0 of each entry is the device's own index.
        QCOMPARE(field(info, 0), uint32_t(i));
        if (QByteArray(name) == "Tolvane test signal (tolvanetest)") {
            QCOMPARE(field(info, 4), 1u); // input channels
            QCOMPARE(field(info, 8), 1u); // output channels
            QCOMPARE(field(info, 12), uint32_t(i));
            QCOMPARE(field(info, 16), uint32_t(i));
            QCOMPARE(field(info, 20), 1u); // variable gain
            // The row is the number of input devices listed before this one, because
            // `StartSoundInput48000` and `SetInputGain` take an input row rather than a device
            // index.
            row_ = inputRow;
        }
        // The input count goes up only after the match is recorded, so the test device gets its
        // own position and not the one after it.
        if (field(info, 4) >= 1)
            ++inputRow;
    }
    QVERIFY2(row_ >= 0, "the test device is not in the list");
}

void TestCapture::captureDecodesFlight() {
    QVERIFY(row_ >= 0);
    StartSoundInput48000(row_);
    // The read waits for one line per frame, giving up after 30 seconds.
    const std::string text = readFor(std::chrono::seconds(30), frames_.size());
    StopSoundInput();
    // The empty options give the signal defaults, and false means bad-CRC frames are not reported.
    QCOMPARE(QByteArray::fromStdString(text),
             QByteArray::fromStdString(sondegen::expectedLines(frames_, {}, testsignal::home(), false)));
    // Every frame must count as good, so none was lost or corrupted on the way through the capture
    // device.
    QCOMPARE(GetMark2GoodPackets(), int64_t(frames_.size()));
}

void TestCapture::gainZeroSilencesInput() {
    QVERIFY(row_ >= 0);
    // Gain is set per input row. A gain of 0 must keep the decoder from hearing anything during
    // the 1.5-second window.
    SetInputGain(row_, 0);
    StartSoundInput48000(row_);
    const std::string text = readFor(std::chrono::milliseconds(1500), 1);
    StopSoundInput();
    // Gain goes back to 1 before the comparison, so a failing check does not leave later slots
    // with a silenced input.
    SetInputGain(row_, 1);
    QCOMPARE(text, std::string());
}

void TestCapture::stopIsHarmlessWhenStopped() {
    // Input is already stopped here, so both calls are stops with nothing running.
    StopSoundInput();
    StopSoundInput();
    static char log[DECODEENGINE_SYSLOG_BYTES];
    // The log still holds the start and stop lines written while `captureDecodesFlight` ran,
    // assuming no earlier read took them.
    get_syslog_text(log);
    QVERIFY2(std::strstr(log, "live input started on Tolvane test signal (tolvanetest)"), log);
    QVERIFY(std::strstr(log, "live input stopped"));
}

void TestCapture::exitStopsRunningInput() {
    // Left running on purpose: the process must still end cleanly (ctest sees its
    // exit status), with the engine thread joined and the capture closed at exit.
    QVERIFY(row_ >= 0);
    // Input is started and never stopped.
    StartSoundInput48000(row_);
    // One line of text is enough to show that capture is really running at exit.
    QVERIFY(!readFor(std::chrono::seconds(30), 1).empty());
}

QTEST_GUILESS_MAIN(TestCapture)
#include "test_capture.moc"
