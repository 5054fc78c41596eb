// The work of the main window's timers, driven through the recording engine:
// the order of one 25 ms tick, what a poll hands on, a poll dropped for its
// count, the enabling by decoding mode, the UTC clock, and how a failure ends a
// tick.
#include "engine/guard.h"
#include "engine/main_loop.h"
#include "tests/support/fake_engine.h"

#include <QScopeGuard>
#include <QTest>
#include <stdexcept>

// Lets ModeEnabling travel through QTest data columns for enablingByMode.
Q_DECLARE_METATYPE(ModeEnabling)

namespace {
// A 25 ms tick whose window steps write markers into the engine's log, so that
// their order against the engine calls shows.
struct DecodeTick {
    // Records each engine call with its result in log, interleaved with the step markers.
    FakeEngine engine;
    // Starts empty; the first tick makes the decode-text buffer here and later ticks reuse it.
    std::shared_ptr<QByteArray> textBuf;
    // One entry per processDecodeText call, holding exactly the bytes it received.
    QList<QByteArray> delivered;

    DecodeTickSteps steps() {
        DecodeTickSteps s;
        s.loadDecodeFileLines = [this] { engine.log << QStringLiteral("load"); };
        s.processDecodeText = [this](std::string_view text) {
            engine.log << QStringLiteral("process");
            delivered << QByteArray(text.data(), qsizetype(text.size()));
        };
        s.feedWave = [this] { engine.log << QStringLiteral("feed"); };
        s.dropPartialLine = [this] { engine.log << QStringLiteral("drop"); };
        return s;
    }
    // Runs a tick with the marker steps. Tests that need a failing step call runDecodeTick
    // directly with their own DecodeTickSteps.
    void tick() { runDecodeTick(engine, textBuf, steps()); }
};
} // namespace

class TestMainLoop : public QObject {
    Q_OBJECT

private slots:
    void decodeTickOrder() {
        DecodeTick t;
        t.engine.queueDecodeText("abc");
        t.tick();
        // The poll asks for at most 10000 bytes, and text is handed on only when it returns a
        // positive count. Feed always runs last.
        QCOMPARE(t.engine.log,
                 QStringList({"load", "ReadRadiosondeDecodeText(10000) -> 3", "process", "feed"}));

        // Nothing new: the tick polls, hands nothing on and still feeds.
        t.engine.log.clear();
        t.tick();
        QCOMPARE(t.engine.log, QStringList({"load", "ReadRadiosondeDecodeText(10000) -> 0", "feed"}));
        QCOMPARE(t.delivered.size(), 1);
    }

    // The count the engine returns, not the bytes it wrote, decides what is handed on. A count in
    // 0..10000 hands on that many bytes, and any other count hands on nothing, even 60000, which
    // the 50000-byte buffer could hold.
    void pollHandsOnExactlyTheBytesReported_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<qint64>("returned");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray line = "RS41,P1234567,1,40.1,-77.2,1000\n";
        QTest::newRow("one line") << line << qint64(line.size()) << line;
        QTest::newRow("fewer than written") << line << qint64(5) << line.left(5);
        // The length is given explicitly so that the embedded NUL does not end the array. The
        // bytes reach the step as a sized string_view, unchanged.
        const QByteArray binary("a\0b\xff\xfe\n", 6);
        QTest::newRow("bytes kept as they are") << binary << qint64(6) << binary;
        const QByteArray full(10000, 'x');
        QTest::newRow("exactly the limit") << full << qint64(10000) << full;
        QTest::newRow("zero") << line << qint64(0) << QByteArray();
        QTest::newRow("negative") << line << qint64(-1) << QByteArray();
        QTest::newRow("beyond the limit") << full << qint64(10001) << QByteArray();
        QTest::newRow("beyond the buffer") << full << qint64(60000) << QByteArray();
        QTest::newRow("huge") << line << qint64(INT64_MAX) << QByteArray();
    }
    void pollHandsOnExactlyTheBytesReported() {
        QFETCH(QByteArray, written);
        QFETCH(qint64, returned);
        QFETCH(QByteArray, expected);

        DecodeTick t;
        t.engine.queueRead(written.toStdString(), returned);
        t.tick();
        // An empty expectation means the process step was never called, not that it got empty
        // text.
        if (expected.isEmpty()) {
            QVERIFY(t.delivered.isEmpty());
            QVERIFY(!t.engine.log.contains(QStringLiteral("process")));
        } else {
            QCOMPARE(t.delivered, QList<QByteArray>{expected});
        }
    }

    // A count outside 0..10,000 is said once, however often it comes.
    void wrongCountsReportedOnce() {
        QStringList reported;
        // Reports go to this lambda until the sink is reset below.
        setHandlerFailureSink([&](const std::string &line) { reported << QString::fromStdString(line); });
        // Clears the once-only flag of the decode-length report, which otherwise carries over
        // between tests.
        noteHandlerFinished(kDecodeLengthPlace); // forget what earlier tests reported
        DecodeTick t;
        t.engine.queueRead("abc", 3);
        // Over four ticks: 3 delivers "abc", 2,000,000,000 is dropped and reported, −5 is dropped
        // without a second report, and the last 3 delivers again.
        t.engine.queueRead("abc", 2'000'000'000);
        t.engine.queueRead("abc", -5);
        t.engine.queueRead("abc", 3);
        for (int i = 0; i < 4; ++i)
            t.tick();
        // The sink is reset before the comparisons, so later reports never reach this test's local
        // list.
        setHandlerFailureSink({});
        QCOMPARE(t.delivered, (QList<QByteArray>{"abc", "abc"}));
        QCOMPARE(reported, QStringList{"tolvane: ReadRadiosondeDecodeText: the engine reported a decode "
                                       "text length outside 0 to 10000; such text is dropped"});
    }

    // A poll whose count lies outside 0..10,000 tells the tick, which hands
    // nothing on and has the window drop the line it holds; every other poll
    // does not.
    void droppedPollTellsTheTick_data() {
        QTest::addColumn<qint64>("returned");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("some text") << qint64(3) << false;
        QTest::newRow("zero") << qint64(0) << false;
        QTest::newRow("exactly the limit") << qint64(10000) << false;
        QTest::newRow("negative") << qint64(-1) << true;
        QTest::newRow("beyond the limit") << qint64(10001) << true;
        QTest::newRow("huge") << qint64(INT64_MAX) << true;
    }
    void droppedPollTellsTheTick() {
        QFETCH(qint64, returned);
        QFETCH(bool, dropped);
        setHandlerFailureSink([](const std::string &) {}); // the report is wrongCountsReportedOnce's
        // The scope guard resets the sink even when a QCOMPARE below returns early.
        const auto restoreSink = qScopeGuard([] { setHandlerFailureSink({}); });

        DecodeTick t;
        t.engine.queueRead("abc", returned);
        t.tick();
        const QString poll =
            QStringLiteral("ReadRadiosondeDecodeText(10000) -> ") + QString::number(returned);
        QStringList expected{"load", poll};
        // A dropped poll puts drop in place of process. A count of 0 hands nothing on, so neither
        // marker appears for it.
        if (dropped)
            expected << "drop";
        else if (returned > 0)
            expected << "process";
        expected << "feed";
        QCOMPARE(t.engine.log, expected);

        // The poll on its own says the same; without the flag it is as before.
        t.engine.queueRead("abc", returned);
        // told starts at the opposite of the expected value, so the comparison proves that
        // pollDecodeText wrote it.
        bool told = !dropped;
        const std::string_view text = pollDecodeText(t.engine, t.textBuf, &told);
        QCOMPARE(told, dropped);
        QCOMPARE(text.empty(), returned <= 0 || dropped);
        t.engine.queueRead("abc", returned);
        // Without the flag pointer the poll returns the same length, so the flag only reports and
        // does not change the result.
        QCOMPARE(pollDecodeText(t.engine, t.textBuf).size(), text.size());
    }

    void decodeTextBufferIsMadeOnceAndKept() {
        DecodeTick t;
        t.tick();
        QVERIFY(t.textBuf);
        // 50000 bytes, five times the 10000-byte poll limit.
        QCOMPARE(t.textBuf->size(), qsizetype(50000));
        const QByteArray *first = t.textBuf.get();

        t.engine.queueDecodeText("x");
        t.tick();
        // The second tick writes into the same QByteArray object instead of making a new one.
        QCOMPARE(t.textBuf.get(), first);

        // One made by the open handler is used as it is.
        DecodeTick u;
        // A buffer made before the first tick is taken as it is: its data pointer stays the same,
        // and the polled text lands at its start.
        ensureDecodeTextBuffer(u.textBuf);
        const char *data = u.textBuf->constData();
        u.engine.queueDecodeText("abc");
        u.tick();
        QCOMPARE(u.textBuf->constData(), data);
        QCOMPARE(u.textBuf->left(3), QByteArray("abc"));
    }

    void failureEndsTheDecodeTick_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("decode-file load step") << QStringLiteral("load") << QStringList();
        QTest::newRow("engine poll") << QStringLiteral("poll") << QStringList{"load"};
        QTest::newRow("decode text") << QStringLiteral("process")
                                     << QStringList{"load", "ReadRadiosondeDecodeText(10000) -> 2"};
    }
    void failureEndsTheDecodeTick() {
        QFETCH(QString, failing);
        QFETCH(QStringList, expected);

        DecodeTick t;
        t.engine.queueDecodeText("ab");
        // Starts from the marker steps, and each row replaces one of them with a failing version.
        DecodeTickSteps steps = t.steps();
        if (failing == QLatin1String("load"))
            steps.loadDecodeFileLines = [] { throw std::runtime_error("stream error"); };
        if (failing == QLatin1String("poll"))
            steps.loadDecodeFileLines = [&t] {
                t.engine.log << QStringLiteral("load");
                t.engine.missing.insert("ReadRadiosondeDecodeText");
            };
        if (failing == QLatin1String("process"))
            steps.processDecodeText = [](std::string_view) { throw std::runtime_error("bad record"); };

        // The exception leaves runDecodeTick, so no step after the failing one runs and feed is
        // absent in every row.
        QVERIFY_THROWS_EXCEPTION(std::exception, runDecodeTick(t.engine, t.textBuf, steps));
        QCOMPARE(t.engine.log, expected);

        // The next tick starts again from its first step.
        t.engine.log.clear();
        // Restores the entry point so that the next tick can run through.
        t.engine.missing.clear();
        t.tick();
        QCOMPARE(t.engine.log.first(), QStringLiteral("load"));
        QCOMPARE(t.engine.log.last(), QStringLiteral("feed"));
    }

    void enablingByMode_data() {
        QTest::addColumn<bool>("decodingAFile");
        QTest::addColumn<bool>("isRunning");
        QTest::addColumn<int>("mode");
        QTest::addColumn<ModeEnabling>("enabling");
        // Columns: Start, Stop, Stop Decoding File, Open WAVE File.
        QTest::newRow("idle") << false << false << int(DecodingMode::Idle)
                              << ModeEnabling{true, false, false, true};
        QTest::newRow("live") << false << true << int(DecodingMode::Live)
                              << ModeEnabling{false, true, false, false};
        QTest::newRow("file") << true << false << int(DecodingMode::File)
                              << ModeEnabling{false, false, true, false};
        QTest::newRow("file while live")
            << true << true << int(DecodingMode::File) << ModeEnabling{false, false, true, false};
    }
    void enablingByMode() {
        QFETCH(bool, decodingAFile);
        QFETCH(bool, isRunning);
        QFETCH(int, mode);
        QFETCH(ModeEnabling, enabling);
        // A file being decoded wins over a running live input, so the "file while live" row also
        // gives File.
        QCOMPARE(int(decodingModeOf(decodingAFile, isRunning)), mode);
        QVERIFY(modeEnabling(DecodingMode(mode)) == enabling);
    }

    void utcClock_data() {
        QTest::addColumn<QTime>("local");
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wholeHours");

        // Example: 01:07:09 at +2 becomes 23:07:09 UTC on the day before; only the time of day is
        // shown.
        QTest::newRow("+2 back over midnight") << QTime(1, 7, 9) << 2 * 3600 << "23:07:09 UTC" << 2;
        QTest::newRow("-5 on over midnight") << QTime(22, 30, 0) << -5 * 3600 << "03:30:00 UTC" << -5;
        QTest::newRow("UTC itself") << QTime(0, 0, 0) << 0 << "00:00:00 UTC" << 0;
        // wholeHourUtcOffset keeps the whole hours and drops the rest toward zero: +5:30 gives 5,
        // and −3:30 gives −3, not −4.
        QTest::newRow("+5:30") << QTime(10, 0, 0) << 5 * 3600 + 1800 << "04:30:00 UTC" << 5;
        QTest::newRow("+5:30 back over midnight")
            << QTime(5, 10, 5) << 5 * 3600 + 1800 << "23:40:05 UTC" << 5;
        QTest::newRow("-3:30") << QTime(21, 0, 59) << -(3 * 3600 + 1800) << "00:30:59 UTC" << -3;
        QTest::newRow("+5:45") << QTime(12, 0, 0) << 5 * 3600 + 2700 << "06:15:00 UTC" << 5;
        QTest::newRow("+14") << QTime(13, 59, 59) << 14 * 3600 << "23:59:59 UTC" << 14;
        QTest::newRow("-12 last second") << QTime(11, 59, 59) << -12 * 3600 << "23:59:59 UTC" << -12;
    }
    void utcClock() {
        QFETCH(QTime, local);
        QFETCH(int, offsetSeconds);
        QFETCH(QString, text);
        QFETCH(int, wholeHours);

        // A fixed offset instead of a time zone keeps daylight saving out of the result.
        const QDateTime now(QDate(2024, 3, 1), local, Qt::OffsetFromUTC, offsetSeconds);
        QCOMPARE(utcClockText(now), text);
        QCOMPARE(wholeHourUtcOffset(now), int64_t(wholeHours));
    }

    void statusTickOrderAndFailure() {
        QStringList log;
        StatusTickSteps steps;
        steps.repaintDemod = [&] { log << "repaint"; };
        steps.getMark2Status = [&] { log << "status"; };
        steps.applyModeEnabling = [&] { log << "enable"; };
        steps.showClock = [&](const QString &text) { log << text; };

        const QDateTime now(QDate(2024, 7, 1), QTime(12, 34, 56), Qt::UTC);
        // The status tick repaints, polls the status, applies the enabling and then shows the
        // clock text, in that order.
        runStatusTick(now, steps);
        QCOMPARE(log, QStringList({"repaint", "status", "enable", "12:34:56 UTC"}));

        // A failing status poll leaves the enabling and the clock for the next tick.
        log.clear();
        // An EngineMissing from the status poll leaves runStatusTick, so only the repaint has run.
        steps.getMark2Status = [] { throw EngineMissing("lib", "GetMark2GoodPackets", ""); };
        QVERIFY_THROWS_EXCEPTION(EngineMissing, runStatusTick(now, steps));
        QCOMPARE(log, QStringList({"repaint"}));
    }
};

QTEST_GUILESS_MAIN(TestMainLoop)
#include "test_main_loop.moc"
