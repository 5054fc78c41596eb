// The main window's timers as wired: they wait for the open handler, their ticks
// reach the engine through the window's engine, a failing tick stays inside its
// handler, and the controls follow the decoding mode at once.

#include "app/main_window.h"
#include "engine/guard.h"
#include "tests/support/fake_engine.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {
// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class TestWindowTimers : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setHandlerFailureSink({}); }

    void timersStartOnlyWhenAsked() {
        FakeEngine fake;
        Window1 w;
        w.setEngine(&fake);
        const QList<QPair<QTimer *, int>> timers = {{w.Timer1, 25}, {w.Timer2, 1000}, {w.Timer3, 500}};
        for (const auto &[timer, ms] : timers) {
            QVERIFY(!timer->isActive());
            QVERIFY(!timer->isSingleShot());
            QCOMPARE(timer->interval(), ms);
        }
        QVERIFY(fake.log.isEmpty());

        w.StartTimers();
        for (const auto &[timer, ms] : timers)
            QVERIFY(timer->isActive());
        QTRY_VERIFY(fake.log.contains(QStringLiteral("ReadRadiosondeDecodeText(10000) -> 0")));
        QVERIFY(w.textBuf);
        QCOMPARE(w.textBuf->size(), qsizetype(50000));
    }

    // The 1000 ms tick repaints the map and both plots, the 500 ms tick the
    // demodulator display; each canvas is looked at on its own page.
    void ticksRepaintTheirCanvases_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<bool>("byTimer2");
        QTest::addColumn<bool>("byTimer3");
        QTest::newRow("map") << 2 << "Canvas1" << true << false;
        QTest::newRow("altitude plot") << 3 << "Canvas2" << true << false;
        QTest::newRow("vertical-velocity plot") << 4 << "Canvas3" << true << false;
        QTest::newRow("demodulator display") << 0 << "CanvasDemod" << false << true;
    }
    void ticksRepaintTheirCanvases() {
        QFETCH(int, page);
        QFETCH(QString, canvas);
        QFETCH(bool, byTimer2);
        QFETCH(bool, byTimer3);
        FakeEngine fake;
        Window1 w;
        w.setEngine(&fake);
        w.TabPanel1->setCurrentIndex(page);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *target = w.findChild<QWidget *>(canvas);
        QVERIFY(target && target->isVisible());
        QTest::qWait(50);

        PaintCounter counter;
        target->installEventFilter(&counter);
        const auto checkPaints = [&](auto tick, bool expected) {
            counter.paints = 0;
            tick();
            if (expected) {
                QTRY_VERIFY(counter.paints > 0);
            } else {
                QTest::qWait(100);
                QCOMPARE(counter.paints, 0);
            }
        };
        checkPaints([&] { w.Timer2_Action(w.Timer2); }, byTimer2);
        if (QTest::currentTestFailed())
            return;
        checkPaints([&] { w.Timer3_Action(w.Timer3); }, byTimer3);
    }

    void failingTickStaysInsideItsHandler() {
        std::vector<std::string> reported;
        setHandlerFailureSink([&](const std::string &line) { reported.push_back(line); });
        FakeEngine fake;
        fake.missing.insert("ReadRadiosondeDecodeText");
        Window1 w;
        w.setEngine(&fake);

        w.Timer1->start();
        QTRY_COMPARE(reported.size(), size_t(1));
        QVERIFY(QString::fromStdString(reported[0]).contains(QStringLiteral("ReadRadiosondeDecodeText")));
        // Ticks that keep failing the same way are not reported again.
        QTest::qWait(100);
        QCOMPARE(reported.size(), size_t(1));

        // The timer keeps running; the next tick starts again from its first step.
        fake.missing.clear();
        fake.queueDecodeText("x");
        QTRY_VERIFY(fake.log.contains(QStringLiteral("ReadRadiosondeDecodeText(10000) -> 1")));
    }

    void controlsFollowTheMode_data() {
        QTest::addColumn<bool>("decodingAFile");
        QTest::addColumn<bool>("isRunning");
        QTest::addColumn<QList<bool>>("enabled"); // Start, Stop, Stop Decoding File, Open WAVE File
        QTest::newRow("idle") << false << false << QList<bool>{true, false, false, true};
        QTest::newRow("live") << false << true << QList<bool>{false, true, false, false};
        QTest::newRow("file") << true << false << QList<bool>{false, false, true, false};
        QTest::newRow("file while live") << true << true << QList<bool>{false, false, true, false};
    }
    void controlsFollowTheMode() {
        QFETCH(bool, decodingAFile);
        QFETCH(bool, isRunning);
        QFETCH(QList<bool>, enabled);

        // Start, Stop, and the two menu items once the menu bar has them.
        const auto check = [&](const Window1 &w) {
            QCOMPARE(w.PushButtonStart->isEnabled(), enabled[0]);
            QCOMPARE(w.PushButtonStop->isEnabled(), enabled[1]);
            if (QAction *item = w.FileStopDecodingFile())
                QCOMPARE(item->isEnabled(), enabled[2]);
            if (QAction *item = w.FileOpenWAVEFile())
                QCOMPARE(item->isEnabled(), enabled[3]);
        };
        FakeEngine fake;

        // By the 500 ms tick.
        Window1 w;
        w.setEngine(&fake);
        w.decodingAFile = decodingAFile;
        w.isRunning = isRunning;
        w.Timer3_Action(w.Timer3);
        check(w);

        // At once, when code changes the mode and applies it.
        Window1 v;
        v.setEngine(&fake);
        v.ApplyModeEnabling();
        v.decodingAFile = decodingAFile;
        v.isRunning = isRunning;
        v.ApplyModeEnabling();
        check(v);
    }

    void decodeTickCatchesAModeChange() {
        FakeEngine fake;
        Window1 w;
        w.setEngine(&fake);
        w.ApplyModeEnabling();
        QVERIFY(w.PushButtonStart->isEnabled());

        // A flag changed without applying it (as the end of a WAVE file does inside
        // the tick) shows after the next 25 ms tick.
        w.isRunning = true;
        w.Timer1_Action(w.Timer1);
        QVERIFY(!w.PushButtonStart->isEnabled());
        QVERIFY(w.PushButtonStop->isEnabled());
    }

    void clockShowsUtc() {
        FakeEngine fake;
        Window1 w;
        w.setEngine(&fake);
        const QDateTime before = QDateTime::currentDateTimeUtc();
        w.Timer3_Action(w.Timer3);
        const QDateTime after = QDateTime::currentDateTimeUtc();

        const QString text = w.LabelUtcTime->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d UTC$")).match(text).hasMatch(),
                 qPrintable(text));
        const QString format = QStringLiteral("HH:mm:ss' UTC'");
        QVERIFY(text == before.toString(format) || text == after.toString(format));
    }
};

QTEST_MAIN(TestWindowTimers)
#include "test_window_timers.moc"
