// A flight day as a user lives it, through the main window and the stand-in
// engine library: the first start with no preferences, the station's home and
// the Mark IIa receiver set in the fields, a generated flight decoded from its
// WAVE file to the end (list, labels, track, launch, burst, landing, map, plots
// and their read-out), Save Decodes, Open Decodes of the saved file, Delete
// Message, Clear Decodes, and a restart that reads back what the close wrote.

#include "app/app.h"
#include "app/canvas_widget.h"
#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "engine/engine_link.h"
#include "graph/gt_data_point.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"
#include "tests/support/fake_engine.h"
#include "tests/support/scripted_dialogs.h"
#include "text/numbers.h"
#include "tools/sondegen_lib.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

namespace {

// The (frame, value) pairs of a series, in order.
QList<QPointF> pointsOf(const GTSeries &s) {
    QList<QPointF> out;
    for (const auto &p : s.myDataPoints)
        out << QPointF(p->XValue(), p->YValue());
    return out;
}

QStringList fieldsOf(const QString &line) {
    return line.split(u' ');
}

} // namespace

class TestFlightDay : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs answers;

    // Runs the 25 ms tick (and every 20th time the 500 ms tick) until the file
    // is fed, the engine's input queue is empty again, any decode file is read
    // and no new line has come for 20 ticks.
    static void runUntilQuiet(Window1 &w, DecoderEngine &engine, int64_t emptyQueue) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int quietTicks = 0;
        for (int tick = 0; quietTicks < 20 && std::chrono::steady_clock::now() < deadline; ++tick) {
            const qsizetype lines = w.decodeLines.size();
            const int rows = w.ListboxDecodes->rowCount();
            w.Timer1_Action(w.Timer1);
            if (tick % 20 == 0)
                w.Timer3_Action(w.Timer3);
            const bool idle = !w.decodingAFile && !w.decodesStream &&
                              engine.GetFreeSpaceInSoundInputBuffer() == emptyQueue &&
                              w.decodeLines.size() == lines && w.ListboxDecodes->rowCount() == rows;
            quietTicks = idle ? quietTicks + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        w.Timer3_Action(w.Timer3);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        setDialogs(&answers);
        setFileDialogs(&answers);
    }
    void cleanupTestCase() {
        setDialogs(nullptr);
        setFileDialogs(nullptr);
    }

    void flightDay() {
        const QString prefsPath = dir.filePath("RarazIrara Prefs");

        // A Mark IIa flight: powered on 400 s before launch, launch near the
        // station, burst at 2,000 m, every 20th frame with a bad check sum.
        sondegen::FlightOptions flight;
        flight.type = 1;
        flight.id = "M2A0042";
        flight.firstFrame = 400;
        flight.latitude = 40.03;
        flight.longitude = -77.04;
        flight.height = 260;
        flight.ascentRate = 20;
        flight.burstHeight = 2000;
        const auto frames = sondegen::simulateFlight(flight);
        sondegen::SignalOptions signal;
        signal.rate = 8000;
        signal.badEvery = 20;
        const QString wavePath = dir.filePath("flight.wav");
        {
            const std::string wave = sondegen::waveFile(sondegen::renderSignal(frames, signal), signal.rate);
            QFile f(wavePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(wave.data(), qint64(wave.size())), qint64(wave.size()));
        }
        const decodeengine::Home home{40.02, -77.03, 250};
        const QStringList expected =
            QString::fromStdString(sondegen::expectedLines(frames, signal, home, false))
                .split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(expected.size() > 200);

        LibraryEngine engine(QStringLiteral(DECODEENGINE_PATH));

        // ---- First start: no preferences file ---------------------------------
        auto w = std::make_unique<Window1>();
        w->prefsPath = prefsPath;
        w->setEngine(&engine);
        w->Event_Open();
        QCOMPARE(answers.messages,
                 QStringList{"Please be sure to set your location, as well as any other important values"});
        answers.messages.clear();
        const int64_t emptyQueue = engine.GetFreeSpaceInSoundInputBuffer();

        // The user sets the station and the receiver.
        w->TextFieldLatitude->setText("40.02");
        w->TextFieldLongitude->setText("-77.03");
        w->TextFieldAltitude->setText("250");
        w->TextFieldMaxDistance->setText("300");
        w->TextFieldMaxAltitude->setText("35000");
        w->PopupMenuRadiosondeType->setCurrentIndex(1);
        w->PopupMenuDecodeMethod->setCurrentIndex(1);
        w->CheckBoxAutoThreshold->setChecked(true);
        QVERIFY(!w->PopupMenuDecodeMethod->isHidden());

        // ---- The flight's WAVE file, decoded to its end --------------------------
        answers.paths = {wavePath};
        w->FileOpenWAVEFile()->trigger();
        QVERIFY(w->decodingAFile);
        runUntilQuiet(*w, engine, emptyQueue);
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(w->LabelStatus->text(), QStringLiteral("File decoding status: Finished"));
        QCOMPARE(w->decodeLines, expected);
        QCOMPARE(w->ListboxDecodes->rowCount(), expected.size());

        const QStringList first = fieldsOf(expected.first());
        const QStringList last = fieldsOf(expected.last());
        QCOMPARE(w->LabelSondeID->text(), QStringLiteral("Sonde ID: M2A0042"));
        QCOMPARE(w->LabelSondeFrame->text(), QStringLiteral("Frame: ") + last[1] + QStringLiteral("  (") +
                                                 integerToText(expected.size()) + u')');
        QCOMPARE(w->LabelSondeTime->text(), last[2] + u' ' + last[3]);
        const int64_t bad = int64_t(frames.size()) / signal.badEvery;
        QCOMPARE(w->LabelMark2Status->text(), QStringLiteral("Good: ") + integerToText(expected.size()) +
                                                  QStringLiteral("  Bad: ") + integerToText(bad));
        // The automatic threshold is echoed into its field and kept.
        QCOMPARE(w->TextFieldThreshold->text(), doubleToText(engine.GetMark2Threshold()));
        QCOMPARE(app().prefsMark2Threshold, engine.GetMark2Threshold());

        // Every decode is plausible, so every one is on the track; launch is the
        // first, landing the last, burst near the top.
        QCOMPARE(qsizetype(w->mapPoints.size()), expected.size());
        QCOMPARE(w->launchLat, textToDouble(first[4]));
        QCOMPARE(w->launchLon, textToDouble(first[5]));
        QCOMPARE(w->landingLat, textToDouble(last[4]));
        QCOMPARE(w->landingLon, textToDouble(last[5]));
        double peak = 0;
        for (const QString &line : expected)
            peak = std::max(peak, textToDouble(fieldsOf(line)[6]));
        QCOMPARE(w->peakHeight, peak);
        QVERIFY(w->burstLat != 0 && w->burstLon != 0);
        QVERIFY2(w->grafThing1->text().startsWith(QStringLiteral("Radiosonde Altitude Plot - burst ")),
                 qPrintable(w->grafThing1->text()));

        // The map is centred on the station: the whole track lies on the map
        // canvas as the user first sees it.
        w->Canvas1->resize(1072, 492);
        for (const auto &p : w->mapPoints) {
            double x = 0, y = 0;
            w->PositionToPoint(p->latitude, p->longitude, x, y, 492, 1072);
            QVERIFY2(x > 0 && x < 1072 && y > 0 && y < 492, qPrintable(integerToText(p->frame)));
        }

        // Both plots hold the track; a painted plot reads out the point under
        // the pointer, and leaving it gives the title back.
        const QList<QPointF> altitude = pointsOf(*w->aSeries);
        const QList<QPointF> ascent = pointsOf(*w->ascentSeries);
        QCOMPARE(altitude.size(), expected.size());
        QCOMPARE(altitude.first(), QPointF(textToDouble(first[1]), textToDouble(first[6])));
        QCOMPARE(w->aSeries->XMax(), std::ceil(textToDouble(last[1]) / 1000) * 1000);
        w->Canvas2->resize(1082, 505);
        w->Canvas2->grab();
        QVERIFY(w->grafThing1->bodywidth > 0);
        w->Canvas2_MouseMove(w->Canvas2, w->grafThing1->bodyLeft + w->grafThing1->bodywidth / 2, 200);
        QVERIFY2(w->windowTitle().startsWith(QStringLiteral("Frame: ")), qPrintable(w->windowTitle()));
        w->Canvas2_MouseExit(w->Canvas2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane"));

        // ---- Save Decodes writes exactly the engine's lines ---------------------
        const QString savedPath = dir.filePath("saved decodes.txt");
        answers.paths = {savedPath};
        w->FileSaveDecodes()->trigger();
        {
            QFile saved(savedPath);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(saved.readAll()), expected.join(u'\n') + u'\n');
        }

        // ---- Open Decodes reloads them ------------------------------------------
        // The reload gives the flight as decoded: every decode tracked, every
        // track point plotted, the same launch, burst and landing.
        const double burstLat = w->burstLat, burstLon = w->burstLon;
        const QString burstTitle = w->grafThing1->text();
        answers.paths = {savedPath};
        w->FileOpenDecodes()->trigger();
        runUntilQuiet(*w, engine, emptyQueue);
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(w->ListboxDecodes->rowCount(), expected.size());
        QCOMPARE(qsizetype(w->mapPoints.size()), expected.size());
        QCOMPARE(pointsOf(*w->aSeries), altitude);
        QCOMPARE(pointsOf(*w->ascentSeries), ascent);
        QCOMPARE(w->aSeries->XMax(), std::ceil(textToDouble(last[1]) / 1000) * 1000);
        QCOMPARE(w->launchLat, textToDouble(first[4]));
        QCOMPARE(w->launchLon, textToDouble(first[5]));
        QCOMPARE(w->landingLat, textToDouble(last[4]));
        QCOMPARE(QPointF(w->burstLat, w->burstLon), QPointF(burstLat, burstLon));
        QCOMPARE(w->grafThing1->text(), burstTitle);
        QCOMPARE(w->decodeLines, expected);

        // ---- Delete Message removes the selected decode's row and point --------
        const int row = 100;
        const QString nextFrame = w->ListboxDecodes->cell(row + 1, 1);
        w->ListboxDecodes->setSelectedRow(row);
        w->EditDeleteMessage()->trigger();
        QCOMPARE(answers.messages.size(), 2);
        answers.messages.clear();
        QCOMPARE(w->ListboxDecodes->rowCount(), expected.size() - 1);
        QCOMPARE(w->ListboxDecodes->cell(row, 1), nextFrame);
        QCOMPARE(qsizetype(w->mapPoints.size()), expected.size() - 1);
        QCOMPARE(qsizetype(w->aSeries->myDataPoints.size()), expected.size() - 1);
        QCOMPARE(w->aSeries->XMax(), std::ceil(textToDouble(last[1]) / 1000) * 1000);
        // A save now leaves the deleted decode's line out.
        QStringList kept = expected;
        kept.removeAt(row);
        QCOMPARE(w->decodeLines, kept);

        // ---- Clear Decodes empties the list, the track and the plots -------------
        w->EditClearDecodes()->trigger();
        QCOMPARE(w->ListboxDecodes->rowCount(), 0);
        QVERIFY(w->mapPoints.empty());
        QVERIFY(w->aSeries->myDataPoints.empty());
        QVERIFY(w->ascentSeries->myDataPoints.empty());
        QCOMPARE(w->grafThing1->text(), QStringLiteral("Radiosonde Altitude Plot"));
        QCOMPARE(w->launchLat, 0.0);

        // ---- Quit writes the preferences; the next start reads them back --------
        w->close();
        w.reset();
        QVERIFY(QFile::exists(prefsPath));
        App &a = app();
        a.prefsOurLat = a.prefsOurLon = a.prefsOurHeight = 0;
        a.prefsMaximumDistance = a.prefsMaxAltitude = 0;
        a.prefsRadiosondeType = a.prefsDecodeMethod = a.prefsMark2AutoThreshold = 0;

        FakeEngine fake;
        Window1 again;
        again.prefsPath = prefsPath;
        again.setEngine(&fake);
        again.Event_Open();
        QCOMPARE(answers.messages, QStringList());
        QCOMPARE(again.TextFieldLatitude->text(), QStringLiteral("40.02"));
        QCOMPARE(again.TextFieldLongitude->text(), QStringLiteral("-77.03"));
        QCOMPARE(again.TextFieldAltitude->text(), QStringLiteral("250"));
        QCOMPARE(again.TextFieldMaxDistance->text(), QStringLiteral("300"));
        QCOMPARE(again.TextFieldMaxAltitude->text(), QStringLiteral("35000"));
        QCOMPARE(again.PopupMenuRadiosondeType->currentIndex(), 1);
        QCOMPARE(again.PopupMenuDecodeMethod->currentIndex(), 1);
        QVERIFY(again.CheckBoxAutoThreshold->isChecked());
        QVERIFY(!again.PopupMenuDecodeMethod->isHidden());
        QVERIFY(fake.log.contains(QStringLiteral("SetLocation(40.02, -77.03, 250)")));
        QVERIFY(fake.log.contains(QStringLiteral("SetRadiosondeType(1)")));
    }
};

QTEST_MAIN(TestFlightDay)
#include "test_flight_day.moc"
