// The loader of the engine library: calls reach a real shared library, and a
// missing library or entry point fails with the library's path and the entry
// point's name, at the call and in the start-up check.
#include "engine/engine_link.h"
#include "engine/startup_failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <cstring>

// Each test builds its own LibraryEngine from a path. As the later tests show, the library at
// STUB_PARTIAL_PATH lacks get_syslog_text, while the one at STUB_FULL_PATH has every entry point.
class TestLibraryEngine : public QObject {
    Q_OBJECT

private slots:
    void callsReachTheLibrary() {
        LibraryEngine engine(QStringLiteral(STUB_FULL_PATH));
        // requireAllEntryPoints throws EngineMissing when an entry point cannot be found, so
        // reaching the next line means all of them were found.
        engine.requireAllEntryPoints();

        engine.SetMark2Threshold(3000.25);
        QCOMPARE(engine.GetMark2Threshold(), 3000.25);

        // The expected counts are the arguments as this library hands them back: 40.5 × 1000 =
        // 40500 good, and −77.25 × 1000 + 100 = −77150 bad.
        engine.SetLocation(40.5, -77.25, 100);
        QCOMPARE(engine.GetMark2GoodPackets(), int64_t(40500));
        QCOMPARE(engine.GetMark2BadPackets(), int64_t(-77250 + 100));

        const int16_t samples[] = {1, -2, 300};
        engine.ProcessRadiosondeSamples(3, samples, 48000);
        // The expected free space, 299 × 1000 + 48000 = 347000, is what this library reports after
        // the three samples at 48000 Hz.
        QCOMPARE(engine.GetFreeSpaceInSoundInputBuffer(), int64_t(299 * 1000 + 48000));

        char text[64] = {};
        // With a limit of 4 the call reports 4 bytes. The zeroed 64-byte buffer keeps the text
        // NUL-terminated for the QByteArray comparison.
        QCOMPARE(engine.ReadRadiosondeDecodeText(text, 4), int64_t(4));
        QCOMPARE(QByteArray(text), QByteArray("stub"));

        char log[32] = {};
        engine.get_syslog_text(log);
        QCOMPARE(QByteArray(log), QByteArray("stub log"));
    }

    void missingEntryPointNamesLibraryAndEntryPoint() {
        const QByteArray path = STUB_PARTIAL_PATH;
        // The path goes through the local 8-bit encoding so that it compares byte for byte with
        // libraryPath() below.
        LibraryEngine engine(QString::fromLocal8Bit(path));
        // The entry points that exist still work: each call looks up only its own.
        QCOMPARE(engine.BuildSoundDeviceList(), int64_t(2));

        char log[32] = {};
        try {
            engine.get_syslog_text(log);
            QFAIL("a missing entry point must fail");
        } catch (const EngineMissing &e) {
            QCOMPARE(QByteArray::fromStdString(e.libraryPath()), path);
            QCOMPARE(QByteArray::fromStdString(e.entryPoint()), QByteArray("get_syslog_text"));
            QVERIFY(std::strstr(e.what(), path.constData()));
            QVERIFY(std::strstr(e.what(), "get_syslog_text"));
        }
        // The failed lookup leaves the engine usable, and another entry point that is present
        // still answers, here with 0.
        QCOMPARE(engine.GetMark2GoodPackets(), int64_t(0));

        try {
            // The start-up check names the same missing entry point as the failed call did.
            engine.requireAllEntryPoints();
            QFAIL("the check of all entry points must fail");
        } catch (const EngineMissing &e) {
            QCOMPARE(QByteArray::fromStdString(e.entryPoint()), QByteArray("get_syslog_text"));
        }
    }

    void missingLibrary_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("absent file") << QStringLiteral("/nonexistent/Frameworks/libdecodeengine.so")
                                     << QStringLiteral("No such file");
        QTest::newRow("relative path refused")
            << QStringLiteral("Frameworks/libdecodeengine.so") << QStringLiteral("not absolute");
        // An empty reasonPart is contained in any string, so this row checks only the path and the
        // entry point, not the wording of the reason.
        QTest::newRow("not a library")
            << QStringLiteral(TOLVANE_SOURCE_DIR "/engine/decoder_engine.h") << QString();
    }
    void missingLibrary() {
        QFETCH(QString, path);
        QFETCH(QString, reasonPart);
        LibraryEngine engine(path);
        try {
            engine.SetLocation(1, 2, 3);
            QFAIL("a missing library must fail");
        } catch (const EngineMissing &e) {
            QCOMPARE(QString::fromStdString(e.libraryPath()), path);
            QCOMPARE(e.entryPoint(), std::string("SetLocation"));
            QVERIFY(QString::fromStdString(e.reason()).contains(reasonPart));
        }
        // The failure repeats at the next call rather than turning into a crash.
        QVERIFY_THROWS_EXCEPTION(EngineMissing, engine.StopSoundInput());
    }

    void startupStepShowsMessageAndFails() {
        LibraryEngine engine(QStringLiteral(STUB_PARTIAL_PATH));
        QStringList shown;
        const std::function<void(const QString &)> notice = [&](const QString &text) { shown << text; };

        // runStartupStep turns an EngineMissing from the step into kStartupFailureStatus and
        // exactly one notice. A step that succeeds gives 0 and no notice.
        const int status = runStartupStep("engine check", notice, [&] { engine.requireAllEntryPoints(); });

        QCOMPARE(status, kStartupFailureStatus);
        QVERIFY(status != 0);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].contains(QStringLiteral(STUB_PARTIAL_PATH)));
        QVERIFY(shown[0].contains(QStringLiteral("get_syslog_text")));

        LibraryEngine complete(QStringLiteral(STUB_FULL_PATH));
        QCOMPARE(runStartupStep("engine check", notice, [&] { complete.requireAllEntryPoints(); }), 0);
        QCOMPARE(shown.size(), 1);
    }

    void defaultPathIsBesideTheExecutable() {
        const QString path = LibraryEngine::defaultLibraryPath();
        // applicationDirPath is absolute, so the joined path stays absolute despite its ".."
        // segment.
        QCOMPARE(path, QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../Frameworks/libdecodeengine.so"));
        QVERIFY(QFileInfo(path).isAbsolute());
    }
};

QTEST_GUILESS_MAIN(TestLibraryEngine)
#include "test_library_engine.moc"
