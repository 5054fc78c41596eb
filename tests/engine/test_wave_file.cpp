// Decoding a WAVE file through the recording engine: the header fields, the
// sample-rate and format checks, paths that are not regular files, the pacing
// by the engine's free space, the chunks and the progress texts, the end of a
// file, Stop, and a read error.
#include "engine/wave_file.h"
#include "tests/support/fake_engine.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// The window's WAVE-file fields and what the decoder showed.
struct Feeder {
    // decoder() makes a new WaveFileDecoder for every open, feed and stop, so these fields, which
    // it changes in place, carry the state between calls.
    std::shared_ptr<QFileInfo> decodingFile;
    std::shared_ptr<QFile> ReadStream;
    bool decodingAFile = false;
    int64_t audioSampleRate = 0;
    int64_t audioNumChannels = 0;
    int64_t audioBitSize = 0;

    // Texts from the decoder's message, status and log callbacks, in the order given.
    QStringList messages;
    QStringList statuses;
    QStringList logged;
    int started = 0; // files that began to be fed
    FakeEngine engine;

    // The first brace list holds the window's fields and the second holds the callbacks for
    // message, status, log and the start of feeding.
    WaveFileDecoder decoder() {
        return WaveFileDecoder(
            {decodingFile, ReadStream, decodingAFile, audioSampleRate, audioNumChannels, audioBitSize},
            {[this](const QString &t) { messages << t; }, [this](const QString &t) { statuses << t; },
             [this](const QString &t) { logged << t; }, [this] { ++started; }});
    }
    void open(const QString &path) { decoder().open(path); }
    void feed() { decoder().feedStep(engine); }
    void stop() { decoder().stop(); }
    // Counts ProcessRadiosondeSamples calls among the engine's calls, so a feed step that did
    // nothing adds none.
    int processCalls() const {
        return int(engine.callNames().count(QStringLiteral("ProcessRadiosondeSamples")));
    }
};

// A 44-byte header with the given fields; everything else is zero.
QByteArray header(uint32_t rate, uint16_t channels = 1, uint16_t bits = 16, uint16_t format = 1) {
    // The fields are written little-endian at their WAVE offsets: format at 20, channels at 22,
    // rate at 24 and bits at 34. For rate 8000 (0x1F40), bytes 24..27 become 40 1F 00 00.
    QByteArray h(44, '\0');
    auto put = [&h](int at, uint32_t v, int width) {
        for (int i = 0; i < width; ++i)
            h[at + i] = char((v >> (8 * i)) & 0xff);
    };
    h.replace(0, 4, "RIFF");
    put(20, format, 2);
    put(22, channels, 2);
    put(24, rate, 4);
    put(34, bits, 2);
    return h;
}

// A WAVE_FORMAT_EXTENSIBLE header whose sub-format GUID is `guid` (16 bytes
// as stored), followed by the rest of its 40-byte format chunk.
QByteArray extensibleHeader(uint32_t rate, const QByteArray &guid, uint16_t channels = 1,
                            uint16_t bits = 16) {
    // The 44-byte header carries format code 0xFFFE, and the GUID follows it at bytes 44 to 59.
    return header(rate, channels, bits, 0xFFFE) + guid;
}

// The sub-format GUID of format code `code`: {code-0000-0010-8000-00AA00389B71}.
QByteArray subFormat(uint8_t code) {
    // Only the first byte of the GUID changes, so subFormat(1) and subFormat(3) differ in that
    // byte alone.
    return QByteArray::fromHex("00000000000010008000"
                               "00aa00389b71")
        .replace(0, 1, QByteArray(1, char(code)));
}

// A file of `size` bytes starting with `head`; the rest counts upwards so that
// each fed sample can be traced back to its place in the file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &head, qint64 size) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // An empty path comes back when the file cannot be created.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // A head longer than size is cut, which is how the truncated headers are made.
    QByteArray body = head.left(size);
    // Filler stops at 200000 bytes; a longer file is extended by resize, which pads with zeros.
    for (qint64 i = body.size(); i < size && i < 200000; ++i)
        body.append(char(i * 7));
    f.write(body);
    if (size > body.size())
        f.resize(size);
    return path;
}
} // namespace

class TestWaveFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void headerFields_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<qint64>("channels");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("bits");

        QTest::newRow("mono 16-bit 8000") << header(8000) << qint64(1) << qint64(8000) << qint64(16);
        QTest::newRow("stereo 24-bit 48000")
            << header(48000, 2, 24) << qint64(2) << qint64(48000) << qint64(24);
        // 0xfffffff0 read into a signed 64-bit field stays 4294967280 rather than turning
        // negative.
        QTest::newRow("rate beyond 31 bits stays unsigned")
            << header(0xfffffff0u) << qint64(1) << qint64(0xfffffff0u) << qint64(16);
        // Cut at 26 bytes, only the low two rate bytes remain. 48000 fits in 16 bits, so the rate
        // still reads 48000, while the bits field at 34 is gone and reads 0.
        QTest::newRow("cut inside the rate")
            << header(48000).left(26) << qint64(1) << qint64(48000 & 0xffff) << qint64(0);
        // At 20 bytes even the format field is gone, so every field reads 0.
        QTest::newRow("shorter than the channel count")
            << header(48000).left(20) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0) << qint64(0);
    }
    void headerFields() {
        QFETCH(QByteArray, block);
        QFETCH(qint64, channels);
        QFETCH(qint64, rate);
        QFETCH(qint64, bits);
        const WaveHeader h = parseWaveHeader(block);
        QCOMPARE(h.numChannels, channels);
        QCOMPARE(h.sampleRate, rate);
        QCOMPARE(h.bitsPerSample, bits);
    }

    void openChecksTheRate_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("feeding");
        QTest::addColumn<QStringList>("messages");

        // Rates from 8000 to 48000 are accepted, both ends included.
        QTest::newRow("8000 accepted") << header(8000) << qint64(1000) << true << QStringList();
        QTest::newRow("48000 accepted") << header(48000) << qint64(1000) << true << QStringList();
        QTest::newRow("7999 refused") << header(7999) << qint64(1000) << false
                                      << QStringList{"Invalid sample rate in audio file: 7999"};
        QTest::newRow("48001 refused") << header(48001) << qint64(1000) << false
                                       << QStringList{"Invalid sample rate in audio file: 48001"};
        // The message shows 0x80000000 as the unsigned 2147483648.
        QTest::newRow("rate beyond 31 bits refused")
            << header(0x80000000u) << qint64(1000) << false
            << QStringList{"Invalid sample rate in audio file: 2147483648"};
        QTest::newRow("cut before the rate reads rate 0")
            << header(8000) << qint64(24) << false << QStringList{"Invalid sample rate in audio file: 0"};
        // 25 bytes keep only the low rate byte of 8000 = 0x1F40, which is 0x40, so the rate reads
        // 64.
        QTest::newRow("cut inside the rate")
            << header(8000) << qint64(25) << false << QStringList{"Invalid sample rate in audio file: 64"};
        QTest::newRow("empty file") << QByteArray() << qint64(0) << false
                                    << QStringList{"Invalid sample rate in audio file: 0"};
        // This header has a refused rate and is also not 16-bit mono, yet only the rate is named,
        // because the rate is checked first.
        QTest::newRow("bad rate named before a bad format")
            << header(7999, 2, 8) << qint64(1000) << false
            << QStringList{"Invalid sample rate in audio file: 7999"};
    }
    void openChecksTheRate() {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(bool, feeding);
        QFETCH(QStringList, messages);
        // The row tag names the file, so each row writes its own.
        const QString path = writeFile(dir, QTest::currentDataTag(), head, size);
        Feeder w;
        w.open(path);
        QCOMPARE(w.messages, messages);
        QCOMPARE(w.decodingAFile, feeding);
        QCOMPARE(bool(w.ReadStream), feeding);
        // started counts calls of the start callback, which happen only when feeding begins.
        QCOMPARE(w.started, feeding ? 1 : 0);
        QVERIFY(w.decodingFile); // kept also when refused
        QCOMPARE(w.decodingFile->filePath(), path);
        // The rate field is set from the header even when the rate is refused.
        QCOMPARE(w.audioSampleRate, parseWaveHeader(head.left(size)).sampleRate);
        QVERIFY(w.statuses.isEmpty());
        // Opening never calls the engine, and no status is shown before the first feed step.
        QVERIFY(w.engine.log.isEmpty());
    }

    // Only 16-bit mono PCM is fed; anything else is named in the message and
    // nothing starts.
    void openChecksTheFormat_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("message"); // empty: accepted

        const QString only = QStringLiteral(". Only 16-bit mono PCM can be decoded.");
        const QString prefix = QStringLiteral("Unsupported audio format in audio file: ");
        QTest::newRow("PCM 16-bit mono") << header(22050) << QString();
        // The extensible header with the PCM sub-format counts as plain PCM.
        QTest::newRow("extensible PCM 16-bit mono") << extensibleHeader(22050, subFormat(1)) << QString();
        QTest::newRow("8-bit") << header(22050, 1, 8) << prefix + "PCM, 8 bits, 1 channel" + only;
        QTest::newRow("stereo") << header(22050, 2, 16) << prefix + "PCM, 16 bits, 2 channels" + only;
        QTest::newRow("24-bit") << header(44100, 1, 24) << prefix + "PCM, 24 bits, 1 channel" + only;
        // Zero channels is refused like two, because the check wants exactly one.
        QTest::newRow("no channels") << header(8000, 0, 16) << prefix + "PCM, 16 bits, 0 channels" + only;
        QTest::newRow("float") << header(48000, 1, 32, 3) << prefix + "IEEE float, 32 bits, 1 channel" + only;
        QTest::newRow("mu-law") << header(8000, 1, 8, 7) << prefix + "mu-law, 8 bits, 1 channel" + only;
        QTest::newRow("ADPCM") << header(8000, 1, 4, 0x11) << prefix + "ADPCM, 4 bits, 1 channel" + only;
        // Format code 0 has no name, so the message gives the number.
        QTest::newRow("format code 0 (no format chunk)")
            << header(8000, 1, 16, 0) << prefix + "format code 0, 16 bits, 1 channel" + only;
        QTest::newRow("extensible float") << extensibleHeader(48000, subFormat(3), 1, 32)
                                          << prefix + "IEEE float (extensible), 32 bits, 1 channel" + only;
        QTest::newRow("extensible PCM stereo") << extensibleHeader(48000, subFormat(1), 2, 16)
                                               << prefix + "PCM (extensible), 16 bits, 2 channels" + only;
        QTest::newRow("extensible with a foreign GUID")
            << extensibleHeader(48000, QByteArray::fromHex("0100000000001000800000aa00389b72"))
            << prefix + "unknown sub-format (extensible), 16 bits, 1 channel" + only;
        // 59 bytes leave 15 of the 16 GUID bytes, and an incomplete GUID reads as an unknown
        // sub-format.
        QTest::newRow("extensible cut inside its sub-format")
            << extensibleHeader(48000, subFormat(1)).left(59)
            << prefix + "unknown sub-format (extensible), 16 bits, 1 channel" + only;
    }
    void openChecksTheFormat() {
        QFETCH(QByteArray, head);
        QFETCH(QString, message);
        Feeder w;
        w.open(writeFile(dir, QTest::currentDataTag(), head, head.size()));
        QCOMPARE(w.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.decodingAFile, message.isEmpty());
        QCOMPARE(bool(w.ReadStream), message.isEmpty());
        QCOMPARE(w.started, message.isEmpty() ? 1 : 0);
        // The fields keep what the header holds either way.
        QCOMPARE(w.audioSampleRate, parseWaveHeader(head).sampleRate);
        QCOMPARE(w.audioNumChannels, parseWaveHeader(head).numChannels);
        QCOMPARE(w.audioBitSize, parseWaveHeader(head).bitsPerSample);
    }

    // Something other than a regular file is refused at once; opening a named
    // pipe would wait for a writer for ever.
    void openRefusesWhatIsNotAFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("character device") << "device";
    }
    void openRefusesWhatIsNotAFile() {
        QFETCH(QString, kind);
        QString path;
        if (kind == QLatin1String("folder")) {
            path = dir.filePath(QStringLiteral("a folder.wav"));
            // The folder's name ends in .wav, so only its kind sets it apart.
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("pipe")) {
            path = dir.filePath(QStringLiteral("a pipe.wav"));
            // mkfifo returns 0 on success; the test stops here when the pipe cannot be made.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // /dev/zero opens and reads without end, so only a check of the file's kind refuses
            // it.
            path = QStringLiteral("/dev/zero");
        }
        Feeder w;
        w.open(path);
        QCOMPARE(w.messages, QStringList{"Can't Open File"});
        QVERIFY(!w.decodingAFile);
        QVERIFY(!w.ReadStream);
        QVERIFY(w.decodingFile);
        // The rate stays 0 because the header is never read.
        QCOMPARE(w.audioSampleRate, 0);
    }

    void cancelledOrMissingFile() {
        Feeder w;
        w.audioSampleRate = 12345;
        // An empty path leaves decodingFile null and the rate as it was, with no message.
        w.open(QString());
        QVERIFY(!w.decodingFile);
        QCOMPARE(w.audioSampleRate, 12345);

        // A file that cannot be opened ends the command without a message.
        w.open(dir.filePath("no such file.wav"));
        // The file info is kept even though the file cannot be opened, and the rate is not read.
        QVERIFY(w.decodingFile);
        QVERIFY(w.messages.isEmpty());
        QVERIFY(!w.decodingAFile);
        QCOMPARE(w.audioSampleRate, 12345);
    }

    // 32,044 bytes at 8000 Hz: two whole seconds, then the last 44 bytes.
    void feedsSecondsThenFinishes() {
        const QString path = writeFile(dir, "two seconds.wav", header(8000), 32044);
        Feeder w;
        w.open(path);
        // 16-bit mono at 8000 Hz makes one second 8000 samples or 16000 bytes. 32000 free is
        // exactly the four seconds of room that a read needs.
        w.engine.freeSpace = 32000;
        w.feed();
        w.feed();
        // Progress is bytes read over file size: 16000/32044 = 49.93% and 32000/32044 = 99.86%.
        QCOMPARE(w.statuses, QStringList({"File decoding status: 16000 bytes of 32044 49.93%",
                                          "File decoding status: 32000 bytes of 32044 99.86%"}));
        QVERIFY(w.decodingAFile);
        // The third step reads the last 44 bytes (22 samples), reaches the end, and reports
        // Finished and "EOF".
        w.feed();
        QCOMPARE(w.statuses.last(), QStringLiteral("File decoding status: Finished"));
        QCOMPARE(w.logged, QStringList{"EOF"});
        QVERIFY(!w.decodingAFile);
        QVERIFY(!w.ReadStream);
        // The file info stays after the end; only the stream and the flag are cleared.
        QVERIFY(w.decodingFile);

        const QStringList fed = w.engine.log.filter(QStringLiteral("ProcessRadiosondeSamples"));
        QCOMPARE(fed,
                 QStringList({"ProcessRadiosondeSamples(8000, 8000)", "ProcessRadiosondeSamples(8000, 8000)",
                              "ProcessRadiosondeSamples(22, 8000)"}));
        // The bytes go unchanged, header first.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        // The samples the engine collected, taken back as bytes, equal the whole file, including
        // its 44 header bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(w.engine.samples.data()),
                            qsizetype(w.engine.samples.size() * 2)),
                 all);

        // Nothing more once finished.
        w.feed();
        // Still three calls, because a finished decoder does not read again.
        QCOMPARE(w.processCalls(), 3);
    }

    void firstStatusOfALongFile() {
        const QString path = writeFile(dir, "long.wav", header(8000), 3200044);
        Feeder w;
        w.open(path);
        w.engine.freeSpace = 1000000;
        w.feed();
        // 16000/3200044 is 0.49999…%, which is shown as .50% without a leading zero.
        QCOMPARE(w.statuses, QStringList{"File decoding status: 16000 bytes of 3200044 .50%"});
    }

    void shortFilesFinishInOneStep_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("fed");
        QTest::newRow("header only") << qint64(44) << "ProcessRadiosondeSamples(22, 8000)";
        // 45 bytes give 22 whole samples, and the odd byte is not fed.
        QTest::newRow("odd last byte not counted") << qint64(45) << "ProcessRadiosondeSamples(22, 8000)";
        QTest::newRow("under one second") << qint64(15001) << "ProcessRadiosondeSamples(7500, 8000)";
        // A read of exactly one second that reaches the end of the file also finishes in the same
        // step.
        QTest::newRow("exactly one second") << qint64(16000) << "ProcessRadiosondeSamples(8000, 8000)";
    }
    void shortFilesFinishInOneStep() {
        QFETCH(qint64, size);
        QFETCH(QString, fed);
        Feeder w;
        w.open(writeFile(dir, QTest::currentDataTag(), header(8000), size));
        w.engine.freeSpace = 32000;
        w.feed();
        QCOMPARE(w.engine.log.filter(QStringLiteral("ProcessRadiosondeSamples")), QStringList{fed});
        QCOMPARE(w.statuses, QStringList{"File decoding status: Finished"});
        QVERIFY(!w.decodingAFile);
    }

    // Four seconds of room are needed before one second is read.
    void pacedByFreeSpace() {
        Feeder w;
        w.open(writeFile(dir, "paced.wav", header(48000), 200000));
        // 191999 is one sample short of four seconds at 48000 Hz, so the step only asks for the
        // free space and reads nothing.
        w.engine.freeSpace = 4 * 48000 - 1;
        w.feed();
        QCOMPARE(w.engine.log, QStringList{"GetFreeSpaceInSoundInputBuffer() -> 191999"});
        QVERIFY(w.statuses.isEmpty());
        QCOMPARE(w.ReadStream->pos(), 0);

        w.engine.freeSpace = 4 * 48000;
        w.feed();
        QCOMPARE(w.engine.log.last(), QStringLiteral("ProcessRadiosondeSamples(48000, 48000)"));
        // One second at 48000 Hz is 48000 samples, or 96000 bytes, read from offset 0 in one step.
        QCOMPARE(w.ReadStream->pos(), 96000);
    }

    void stopEndsFeeding() {
        Feeder w;
        w.open(writeFile(dir, "stopped.wav", header(8000), 100000));
        w.engine.freeSpace = 32000;
        w.feed();
        w.stop();
        // Stop reports Finished as the end of a file does, and clears the stream and the flag.
        QCOMPARE(w.statuses.last(), QStringLiteral("File decoding status: Finished"));
        QVERIFY(!w.decodingAFile);
        QVERIFY(!w.ReadStream);
        QVERIFY(w.logged.isEmpty()); // "EOF" only at the end of a file
        w.feed();
        // Only the feed before the stop reached the engine.
        QCOMPARE(w.processCalls(), 1);

        // Stop with nothing fed changes nothing.
        const QStringList before = w.statuses;
        // With no file feeding, stop adds no status.
        w.stop();
        QCOMPARE(w.statuses, before);
    }

    // A stream that fails to read ends feeding instead of handing garbage on.
    void readErrorEndsFeeding() {
        Feeder w;
        w.open(writeFile(dir, "unreadable.wav", header(8000), 100000));
        QVERIFY(w.decodingAFile);
        // Reading this process's memory at address 0 fails with an I/O error.
        auto broken = std::make_shared<QFile>(QStringLiteral("/proc/self/mem"));
        if (!broken->open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/mem to read from");
        // Only the stream is swapped, for one whose read fails; the rest of the open state stays
        // in place.
        w.ReadStream = broken;
        w.engine.freeSpace = 32000;
        w.feed();
        QCOMPARE(w.processCalls(), 0);
        // A failed read gives the same message as a file that cannot be opened, and no samples
        // reach the engine.
        QCOMPARE(w.messages, QStringList{"Can't Open File"});
        QVERIFY(!w.decodingAFile);
        QVERIFY(!w.ReadStream);
    }
};

QTEST_GUILESS_MAIN(TestWaveFile)
#include "test_wave_file.moc"
