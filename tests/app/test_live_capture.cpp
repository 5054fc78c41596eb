// Live decoding from end to end: the main window starts on the stand-in engine
// library with a preferences file naming a capture device that ALSA's file
// plugin feeds from a generated flight (in a temporary home folder), Start
// decodes the flight into the decode list, Stop ends the input, and Start again
// decodes it anew.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/prefs_file.h"
#include "engine/engine_link.h"
#include "tools/sondegen_lib.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDevice = QStringLiteral("Tolvane test signal (tolvanetest)");
const decodeengine::Home kHome{40.1, -77.2, 250};

// Each line of `text` without its line feed.
QStringList linesOf(const std::string &text) {
    QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The engine log text new since the last read.
QString engineLog(DecoderEngine &engine) {
    static char buffer[DECODEENGINE_SYSLOG_BYTES];
    engine.get_syslog_text(buffer);
    return QString::fromUtf8(buffer);
}

} // namespace

class TestLiveCapture : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<LibraryEngine> m_engine;
    QStringList m_expected;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // Eight Mark IIa frames, one a second, climbing from 150 m.
        sondegen::FlightOptions flight;
        flight.type = 1;
        flight.id = "TS10042";
        flight.firstFrame = 500;
        flight.ascentRate = 20;
        flight.burstHeight = 400;
        flight.count = 8;
        const std::vector<decodeengine::Frame> frames = sondegen::simulateFlight(flight);
        sondegen::SignalOptions signal;
        signal.rate = 48000;
        signal.amplitude = 6000;
        const std::string raw = sondegen::rawAudio(sondegen::renderSignal(frames, signal));
        m_expected = linesOf(sondegen::expectedLines(frames, signal, kHome, false));
        QCOMPARE(m_expected.size(), 8);

        QFile rawFile(m_home.filePath("flight.raw"));
        QVERIFY(rawFile.open(QIODevice::WriteOnly));
        rawFile.write(raw.data(), qint64(raw.size()));
        rawFile.close();
        // A capture device that reads the raw file through ALSA's file plugin;
        // the null device underneath lets it be read as fast as it is asked for.
        QFile rc(m_home.filePath(".asoundrc"));
        QVERIFY(rc.open(QIODevice::WriteOnly));
        rc.write("pcm.tolvanetest {\n"
                 "  type file\n"
                 "  slave.pcm null\n"
                 "  file \"/dev/null\"\n"
                 "  infile \"" +
                 QFile::encodeName(rawFile.fileName()) +
                 "\"\n"
                 "  format raw\n"
                 "  hint { show on description \"Tolvane test signal\" }\n"
                 "}\n");
        rc.close();
        // ALSA reads its configuration at its first use, after this.
        qputenv("HOME", QFile::encodeName(m_home.path()));

        // The preferences the window starts from: the home position, Mark IIa
        // with a fixed threshold below the signal's amplitude, and the device.
        PrefsValues prefs = PrefsValues::noFileDefaults();
        prefs.ourLat = kHome.latitude;
        prefs.ourLon = kHome.longitude;
        prefs.ourHeight = kHome.height;
        prefs.radiosondeType = 1;
        prefs.decodeMethod = 0;
        prefs.mark2Threshold = 3000;
        prefs.mark2SamplesPerBit = 5;
        prefs.defaultSoundInputDevice = kDevice;
        QVERIFY(prefs_file::writeFile(m_home.filePath("RarazIrara Prefs"), prefs_file::encode(prefs)));

        m_engine = std::make_unique<LibraryEngine>(QStringLiteral(DECODEENGINE_PATH));
    }

    void startDecodesAndStopStops() {
        Window1 w;
        w.setEngine(m_engine.get());
        w.prefsPath = m_home.filePath("RarazIrara Prefs");
        w.Event_Open();
        w.StartTimers();

        // Start-up selected the saved device among the engine's input devices.
        QCOMPARE(w.PopupMenuSource->currentText(), kDevice);
        QVERIFY(w.PushButtonStart->isEnabled());

        w.PushButtonStart->click();
        QVERIFY(w.isRunning);
        QTRY_COMPARE_WITH_TIMEOUT(w.decodeLines.size(), m_expected.size(), 30000);
        QCOMPARE(w.decodeLines, m_expected);
        QCOMPARE(w.decodes.size(), std::size_t(m_expected.size()));
        QCOMPARE(w.ListboxDecodes->rowCount(), m_expected.size());

        // While live, the display draws the engine's waveform into a new picture.
        w.CanvasDemod->grab();
        QVERIFY(w.demodPicture);
        QCOMPARE(w.demodPicture->width(), w.CanvasDemod->width());

        w.PushButtonStop->click();
        QVERIFY(!w.isRunning);
        QVERIFY(w.PushButtonStart->isEnabled());
        QVERIFY(!w.PushButtonStop->isEnabled());
        const QString log = engineLog(*m_engine);
        QVERIFY2(log.contains(QStringLiteral("live input started on ") + kDevice), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("live input stopped")), qPrintable(log));
        // Nothing more arrives once the input is stopped.
        QTest::qWait(300);
        QCOMPARE(w.decodeLines.size(), m_expected.size());

        // Start again opens the device anew, and the flight is decoded once more.
        w.PushButtonStart->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.decodeLines.size(), 2 * m_expected.size(), 30000);
        QCOMPARE(w.decodeLines.mid(m_expected.size()), m_expected);
        w.PushButtonStop->click();
        QVERIFY(engineLog(*m_engine).contains(QStringLiteral("live input stopped")));
    }
};

QTEST_MAIN(TestLiveCapture)
#include "test_live_capture.moc"
