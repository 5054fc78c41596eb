// Reading the engine's log: the text up to the first zero byte, never past the
// buffer's end, and a missing entry point failing the read.

#include "engine/engine_log.h"
#include "tests/support/fake_engine.h"

#include <QTest>
#include <cstring>

namespace {
// An engine that fills the whole buffer and writes no terminator.
class UnterminatedEngine final : public DecoderEngine {
public:
    int64_t BuildSoundDeviceList() override { return 0; }
    void GetSoundDeviceInfo(int64_t, void *, char *) override {}
    void CreateRadiosondeBackgroundThread(void *) override {}
    void StartSoundInput48000(int64_t) override {}
    void StopSoundInput() override {}
    void SetInputGain(int64_t, double) override {}
    int64_t GetFreeSpaceInSoundInputBuffer() override { return 0; }
    void ProcessRadiosondeSamples(int32_t, const int16_t *, int32_t) override {}
    int64_t ReadRadiosondeDecodeText(char *, int64_t) override { return 0; }
    void SetRadiosondeType(int64_t) override {}
    void SetMark2DemodType(int64_t) override {}
    void SetMark2AutoThreshold(int64_t) override {}
    void SetMark2UseBadCrcPackets(int64_t) override {}
    void SetMark2InvertSignal(int64_t) override {}
    void SetMark2Threshold(double) override {}
    void SetMark2SamplesPerBit(double) override {}
    double GetMark2Threshold() override { return 0; }
    int64_t GetMark2GoodPackets() override { return 0; }
    int64_t GetMark2BadPackets() override { return 0; }
    void Mark2ResetGoodBadPackets() override {}
    void SetLocation(double, double, double) override {}
    // Fills exactly kBufferBytes with 'x' and no zero byte. The reader must stop at the buffer's
    // end instead of scanning on for a terminator.
    void get_syslog_text(char *buffer) override { std::memset(buffer, 'x', EngineLogReader::kBufferBytes); }
};
} // namespace

class TestEngineLog : public QObject {
    Q_OBJECT

private slots:
    void readsUpToTheFirstZero() {
        FakeEngine engine;
        // One string per read. The middle one is built with an explicit length of 5, so it really
        // holds the zero byte and "cd" after it. The read must stop at that zero and give "ab".
        // The empty string gives an empty QString.
        engine.syslog = {"first\n", std::string("ab\0cd", 5), ""};
        EngineLogReader reader;
        QCOMPARE(reader.read(engine), QStringLiteral("first\n"));
        QCOMPARE(reader.read(engine), QStringLiteral("ab"));
        QCOMPARE(reader.read(engine), QString());
        // Each read calls get_syslog_text exactly once, so nothing is cached between reads.
        QCOMPARE(engine.callNames(), QStringList(3, QStringLiteral("get_syslog_text")));
    }

    void neverReadsPastTheBuffer() {
        UnterminatedEngine engine;
        EngineLogReader reader;
        const QString text = reader.read(engine);
        // The length equals kBufferBytes, so every byte was taken and none beyond. The last
        // character still being 'x' shows the final byte was not overwritten by a terminator.
        QCOMPARE(text.size(), qsizetype(EngineLogReader::kBufferBytes));
        QCOMPARE(text.back(), QChar(u'x'));
    }

    void missingEntryPointFails() {
        FakeEngine engine;
        // With get_syslog_text listed as missing, the read has to throw EngineMissing rather than
        // return empty text.
        engine.missing = {"get_syslog_text"};
        EngineLogReader reader;
        QVERIFY_THROWS_EXCEPTION(EngineMissing, reader.read(engine));
    }
};

QTEST_MAIN(TestEngineLog)
#include "test_engine_log.moc"
