// A generated flight decoded end to end: the flight's WAVE file is opened from
// the File menu, fed tick by tick to the stand-in engine library on its own
// thread, its decode lines come back through the engine poll into the decode
// list and the track, and Save Decodes writes exactly the engine's lines.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "engine/engine_link.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/sondegen_lib.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <deque>
#include <thread>

namespace {

// The display buffer lent to the engine's thread, which runs until the process ends.
alignas(8) char displayBuffer[DECODEENGINE_DISPLAY_BYTES];

} // namespace

class TestWindowFlightWave : public QObject {
    Q_OBJECT
private slots:
    void generatedFlightDecodedAndSaved() {
        QTemporaryDir dir;
        ScriptedDialogs answers;
        setDialogs(&answers);
        setFileDialogs(&answers);
        app().prefsMaximumDistance = 1000;
        app().prefsMaxAltitude = 40000;

        sondegen::FlightOptions flight;
        flight.id = "T4711";
        flight.firstFrame = 2000;
        flight.count = 40;
        const auto frames = sondegen::simulateFlight(flight);
        sondegen::SignalOptions signal;
        signal.rate = 8000;
        const std::string wave = sondegen::waveFile(sondegen::renderSignal(frames, signal), signal.rate);
        const QString wavePath = dir.filePath("flight.wav");
        {
            QFile f(wavePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(wave.data(), qint64(wave.size())), qint64(wave.size()));
        }
        const decodeengine::Home home{40.1, -77.2, 250};
        const std::string expected = sondegen::expectedLines(frames, signal, home, false);

        LibraryEngine engine(QStringLiteral(DECODEENGINE_PATH));
        engine.SetLocation(home.latitude, home.longitude, home.height);
        engine.SetRadiosondeType(flight.type);
        engine.CreateRadiosondeBackgroundThread(displayBuffer);
        const int64_t emptyQueue = engine.GetFreeSpaceInSoundInputBuffer();

        Window1 w;
        w.setEngine(&engine);
        answers.paths = {wavePath};
        w.FileOpenWAVEFile()->trigger();
        QVERIFY(w.decodingAFile);

        // The 25 ms tick, run until the file is fed, the engine has decoded all
        // of it and every line has been polled.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int quietTicks = 0;
        while (quietTicks < 20 && std::chrono::steady_clock::now() < deadline) {
            const qsizetype before = w.decodeLines.size();
            w.Timer1_Action(w.Timer1);
            const bool idle = !w.decodingAFile && engine.GetFreeSpaceInSoundInputBuffer() == emptyQueue &&
                              w.decodeLines.size() == before;
            quietTicks = idle ? quietTicks + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        QCOMPARE(w.LabelStatus->text(), QStringLiteral("File decoding status: Finished"));
        QVERIFY(answers.messages.isEmpty());

        const QString received = w.decodeLines.join(u'\n') + u'\n';
        QCOMPARE(received.toStdString(), expected);
        QCOMPARE(w.ListboxDecodes->rowCount(), int(frames.size()));
        QCOMPARE(w.ListboxDecodes->cell(0, 0), QStringLiteral("T4711"));
        QCOMPARE(w.ListboxDecodes->cell(0, 1), QStringLiteral("2000"));
        QCOMPARE(w.mapPoints.size(), frames.size());

        const QString savePath = dir.filePath("flight decodes.txt");
        answers.paths = {savePath};
        w.FileSaveDecodes()->trigger();
        QFile saved(savePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toStdString(), expected);

        setDialogs(nullptr);
        setFileDialogs(nullptr);
    }
};

QTEST_MAIN(TestWindowFlightWave)
#include "test_window_flight_wave.moc"
