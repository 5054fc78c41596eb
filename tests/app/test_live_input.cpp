// Live audio input as wired in the main window: Start and Stop with the engine
// calls they make and the mode they leave, the gain from the slider and from
// the mouse wheel, and the demodulator display with its level bar.

#include "app/app.h"
#include "app/display_buffer.h"
#include "app/main_window.h"
#include "draw/qt_drawing.h"
#include "tests/support/fake_engine.h"
#include "tests/support/recording_drawing.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>
#include <cstring>

namespace {

// A window on the recording engine whose source pop-up lists `rows` devices,
// with `selected` chosen (-1: none), and whose engine log starts empty.
struct LiveWindow {
    FakeEngine fake;
    Window1 w;
    LiveWindow(int rows, int selected) {
        w.setEngine(&fake);
        const QSignalBlocker quiet(w.PopupMenuSource);
        for (int i = 0; i < rows; ++i)
            w.PopupMenuSource->addItem(QStringLiteral("device %1").arg(i));
        w.PopupMenuSource->setCurrentIndex(selected);
    }
    // A wheel turn of `eighths` eighths of a degree, negative toward the user.
    void wheel(int eighths) {
        QSlider *s = w.InputGainSlider;
        const QPointF at(10, 10);
        QWheelEvent e(at, s->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &e);
    }
};

// Fills the shared display buffer with one sample value.
void fillDisplay(int16_t value) {
    auto *samples = reinterpret_cast<int16_t *>(demodulatorDisplayBuffer());
    std::fill(samples, samples + kDemodDisplayBytes / 2, value);
}

} // namespace

class TestLiveInput : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { app().prefsInvertScrollWheelPolarity = false; }

    void startAndStop_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("startCalls");
        QTest::newRow("second row") << 3 << 1 << QStringList{"StopSoundInput()", "StartSoundInput48000(1)"};
        QTest::newRow("first row") << 1 << 0 << QStringList{"StopSoundInput()", "StartSoundInput48000(0)"};
        QTest::newRow("no source") << 0 << -1 << QStringList{"StopSoundInput()"};
    }
    void startAndStop() {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(QStringList, startCalls);
        LiveWindow lw(rows, selected);
        Window1 &w = lw.w;
        w.ApplyModeEnabling();

        w.PushButtonStart->click();
        QCOMPARE(lw.fake.log, startCalls);
        // Live mode, also when nothing could be started; the buttons follow at once.
        QVERIFY(w.isRunning);
        QVERIFY(!w.PushButtonStart->isEnabled());
        QVERIFY(w.PushButtonStop->isEnabled());

        // Start while running restarts the input.
        lw.fake.log.clear();
        w.PushButtonStart_Action(w.PushButtonStart);
        QCOMPARE(lw.fake.log, startCalls);

        lw.fake.log.clear();
        w.PushButtonStop->click();
        QCOMPARE(lw.fake.log, QStringList{"StopSoundInput()"});
        QVERIFY(!w.isRunning);
        QVERIFY(w.PushButtonStart->isEnabled());
        QVERIFY(!w.PushButtonStop->isEnabled());
    }

    void sliderSendsGain_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("call");
        QTest::newRow("37 on row 1") << 2 << 1 << 37 << "SetInputGain(1, 0.37)";
        QTest::newRow("full on row 0") << 1 << 0 << 100 << "SetInputGain(0, 1)";
        QTest::newRow("no source row") << 0 << -1 << 5 << "SetInputGain(-1, 0.05)";
    }
    void sliderSendsGain() {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, value);
        QFETCH(QString, call);
        LiveWindow lw(rows, selected);
        lw.w.InputGainSlider->setValue(value);
        QCOMPARE(lw.fake.log, QStringList{call});
    }

    void wheelMovesOneStepPerNotch_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("turns"); // eighths of a degree, negative toward the user
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("three notches toward the user")
            << 10 << QList<int>{-360} << false << 13 << QStringList{"SetInputGain(0, 0.13)"};
        QTest::newRow("one notch away")
            << 10 << QList<int>{120} << false << 9 << QStringList{"SetInputGain(0, 0.09)"};
        QTest::newRow("inverted: three toward the user lowers by 3")
            << 10 << QList<int>{-360} << true << 7 << QStringList{"SetInputGain(0, 0.07)"};
        QTest::newRow("held at 100") << 98 << QList<int>{-600} << false << 100
                                     << QStringList{"SetInputGain(0, 1)"};
        QTest::newRow("held at 0") << 2 << QList<int>{600} << false << 0 << QStringList{"SetInputGain(0, 0)"};
        QTest::newRow("inverted, held at 100")
            << 98 << QList<int>{600} << true << 100 << QStringList{"SetInputGain(0, 1)"};
        QTest::newRow("already at the top") << 100 << QList<int>{-120} << false << 100 << QStringList{};
        QTest::newRow("half notches add up")
            << 10 << QList<int>{-60, -60, -60} << false << 11 << QStringList{"SetInputGain(0, 0.11)"};
    }
    void wheelMovesOneStepPerNotch() {
        QFETCH(int, start);
        QFETCH(QList<int>, turns);
        QFETCH(bool, inverted);
        QFETCH(int, end);
        QFETCH(QStringList, calls);
        LiveWindow lw(1, 0);
        {
            const QSignalBlocker quiet(lw.w.InputGainSlider);
            lw.w.InputGainSlider->setValue(start);
        }
        app().prefsInvertScrollWheelPolarity = inverted;
        for (int t : turns)
            lw.wheel(t);
        // The slider's own wheel handling would have moved it further.
        QCOMPARE(lw.w.InputGainSlider->value(), end);
        QCOMPARE(lw.fake.log, calls);
    }

    void displayDrawsOnlyWhileDecoding_data() {
        QTest::addColumn<bool>("buffer");
        QTest::addColumn<bool>("isRunning");
        QTest::addColumn<bool>("decodingAFile");
        QTest::addColumn<bool>("draws");
        QTest::addColumn<int>("level"); // -1: the level bar is not touched
        QTest::newRow("live") << true << true << false << true << 12000;
        QTest::newRow("WAVE file") << true << false << true << true << 12000;
        QTest::newRow("idle") << true << false << false << false << 0;
        QTest::newRow("no buffer yet") << false << true << false << false << -1;
    }
    void displayDrawsOnlyWhileDecoding() {
        QFETCH(bool, buffer);
        QFETCH(bool, isRunning);
        QFETCH(bool, decodingAFile);
        QFETCH(bool, draws);
        QFETCH(int, level);
        LiveWindow lw(1, 0);
        Window1 &w = lw.w;
        fillDisplay(12000);
        w.demodDisplayMB = buffer ? demodulatorDisplayBuffer() : nullptr;
        w.isRunning = isRunning;
        w.decodingAFile = decodingAFile;
        w.VolumeProgressBar->setValue(77);
        const auto earlier = std::make_shared<QtPicture>(1, 1, 32);
        w.demodPicture = earlier;

        RecordingSurface g(200, 50);
        w.CanvasDemod_Paint(w.CanvasDemod, g);
        QCOMPARE(w.VolumeProgressBar->value(), level < 0 ? 77 : level);
        if (!draws) {
            QVERIFY(g.calls().empty());
            QCOMPARE(w.demodPicture, std::shared_ptr<Picture>(earlier));
            return;
        }
        // A new picture of the surface's size, drawn at the corner.
        QVERIFY(w.demodPicture != earlier);
        QCOMPARE(w.demodPicture->width(), 200);
        QCOMPARE(w.demodPicture->height(), 50);
        QCOMPARE(g.log(), QStringList{"picture 0 0 200 50 32"});
        const QImage &img = static_cast<const QtPicture &>(*w.demodPicture).image();
        // 12000 lies at 50 x (32768 + 12000) / 65536 = 34.2 above the bottom: row 15.
        QCOMPARE(img.pixelColor(100, 15), QColor(0, 0, 255));
        QCOMPARE(img.pixelColor(100, 25), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(100, 0), QColor(0, 0, 0));
    }
};

QTEST_MAIN(TestLiveInput)
#include "test_live_input.moc"
