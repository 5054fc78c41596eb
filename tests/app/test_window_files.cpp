// The window's menu commands as wired: the menu bar and its bindings, enabling
// that follows the page, the list selection and the decoding mode (also for a
// shortcut pressed while the enabling is stale), WAVE-file decoding through the
// 25 ms tick, decode files (open, load tick by tick, save), Clear Decodes and
// Delete Message with its message boxes, and the line the engine left
// unfinished when a new stream starts.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/file_dialogs.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "decode/decode_files.h"
#include "engine/guard.h"
#include "engine/main_loop.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"
#include "tests/support/fake_engine.h"
#include "tests/support/scripted_dialogs.h"
#include "text/numbers.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

namespace {

// A 13-field decode line at `frame` and `height`, 10 km from home.
QString decodeLine(int64_t frame, double height, double distance = 10) {
    return QStringLiteral("T1234567 ") + QString::number(frame) +
           QStringLiteral(" Sat 12:00:00 52.5 13.25 ") + QString::number(height) +
           QStringLiteral(" 5 90 5 ") + QString::number(distance) + QStringLiteral(" 45 3");
}

// `n` decode lines of a steady climb from frame `first`.
QStringList climb(int n, int64_t first = 1000) {
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << decodeLine(first + i, 1000 + 5.0 * double(first + i));
    return lines;
}

QByteArray fileBytes(const QStringList &lines, const char *ending = "\n") {
    QByteArray b;
    for (const QString &l : lines)
        b += l.toLatin1() + ending;
    return b;
}

// A short flight from `first` on, each decode at its own position: 40 frames
// up at 5 m per frame to a burst, 30 down at 10, then one decode too far away
// (listed but not tracked), and a line of another field count.
QStringList flight(int64_t first = 1000) {
    QStringList lines;
    double height = 1000;
    for (int i = 0; i < 70; ++i) {
        height += i < 40 ? 5 : -10;
        lines << QStringLiteral("T1234567 ") + QString::number(first + i) + QStringLiteral(" Sat 12:00:00 ") +
                     QString::number(52.5 + i / 100.0) + u' ' + QString::number(13.25 + i / 50.0) + u' ' +
                     QString::number(height) + QStringLiteral(" 5 90 5 10 45 3");
    }
    return lines << decodeLine(first + 70, height, 5000) << QStringLiteral("not a decode");
}

// What a user sees of a flight: the list rows (without their running
// numbers), the tracked frames, launch, burst and landing, the plot points and
// X ranges, and the altitude plot's title.
QStringList flightState(const Window1 &w) {
    QStringList state;
    for (int r = 0; r < w.ListboxDecodes->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kDecodeListColumns - 1; ++c)
            cells << w.ListboxDecodes->cell(r, c);
        state << QStringLiteral("row ") + cells.join(u'|');
    }
    QStringList track;
    for (const MapPointPtr &p : w.mapPoints)
        track << QString::number(p->frame);
    state << QStringLiteral("track ") + track.join(u' ');
    auto position = [](const char *name, double lat, double lon) {
        return QString::fromLatin1(name) + u' ' + doubleToText(lat) + u' ' + doubleToText(lon);
    };
    state << position("launch", w.launchLat, w.launchLon) << position("burst", w.burstLat, w.burstLon)
          << position("landing", w.landingLat, w.landingLon);
    for (const GTSeries *s : {w.aSeries.get(), w.ascentSeries.get()}) {
        QStringList points;
        for (const GTDataPointPtr &p : s->myDataPoints)
            points << doubleToText(p->XValue()) + u',' + doubleToText(p->YValue());
        state << QStringLiteral("plot ") + doubleToText(s->XMin()) + QStringLiteral("..") +
                     doubleToText(s->XMax()) + u' ' + points.join(u' ');
    }
    state << QStringLiteral("title ") + w.grafThing1->text();
    return state;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// A file of `size` bytes whose header holds 16-bit mono PCM at `rate`.
QByteArray waveFile(uint32_t rate, qsizetype size) {
    QByteArray b(size, '\0');
    b[20] = 1;  // PCM
    b[22] = 1;  // one channel
    b[34] = 16; // bits per sample
    for (int i = 0; i < 4; ++i)
        b[24 + i] = char((rate >> (8 * i)) & 0xff);
    return b;
}

// What comes between two polls of engine text in heldLineAtANewStream.
enum class Between {
    NewWaveFile,    // a WAVE file stopped, then File > Open WAVE File with another
    LiveInputStart, // live input stopped, then Start again
    BadLengthPoll,  // a poll whose count lies outside 0..10,000
    ClearDecodes,   // Edit > Clear Decodes: the same stream goes on
};

} // namespace

Q_DECLARE_METATYPE(Between)

class TestWindowFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs answers;
    FakeEngine engine;
    std::unique_ptr<Window1> w;
    QStringList handlers;

private slots:
    void init() {
        answers = ScriptedDialogs{};
        engine = FakeEngine{};
        handlers.clear();
        setDialogs(&answers);
        setFileDialogs(&answers);
        setHandlerObserver([this](const char *name) { handlers << QString::fromUtf8(name); });
        app().prefsMaximumDistance = 1000;
        app().prefsMaxAltitude = 40000;
        w = std::make_unique<Window1>();
        w->setEngine(&engine);
        w->grafThing1 = std::make_shared<GTGraph>();
        w->aSeries = std::make_shared<GTSeries>(0);
        w->ascentSeries = std::make_shared<GTSeries>(0);
        handlers.clear();
    }
    void cleanup() {
        w.reset();
        setHandlerObserver({});
        setDialogs(nullptr);
        setFileDialogs(nullptr);
    }

    void itemsRunTheirCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("handler");
        for (const char *name :
             {"EditZoomIn", "EditZoomOut", "FileOpenDecodes", "FileOpenWAVEFile", "EditClearDecodes",
              "FileStopDecodingFile", "FileSaveDecodes", "EditCopyImage", "EditDeleteMessage"})
            QTest::newRow(name) << name << QStringLiteral("_%1_Action").arg(QLatin1String(name));
        QTest::newRow("About goes to the application") << "EditAboutTolvane"
                                                       << "_EditAboutTolvane_Action";
    }
    void itemsRunTheirCommands() {
        QFETCH(QString, item);
        QFETCH(QString, handler);
        QVERIFY(qobject_cast<MainMenuBar *>(w->menuWidget()));
        auto *action = w->menuWidget()->findChild<QAction *>(item);
        QVERIFY(action);
        action->setEnabled(true);
        action->trigger();
        QCOMPARE(handlers, QStringList{handler});
    }

    void enablingFollowsTheWindow() {
        QAction *del = w->EditDeleteMessage();
        QAction *copyImage = w->EditCopyImage();
        QVERIFY(!del->isEnabled()); // no row yet

        w->ProcessDecodeText(decodeLine(1000, 6000) + '\n');
        QVERIFY(del->isEnabled()); // the new row is selected
        w->TabPanel1->setCurrentIndex(1);
        QVERIFY(!copyImage->isEnabled());
        QVERIFY(del->isEnabled());
        w->TabPanel1->setCurrentIndex(2);
        QVERIFY(copyImage->isEnabled());
        w->ListboxDecodes->setSelectedRow(-1);
        QVERIFY(!del->isEnabled());
        w->ListboxDecodes->setSelectedRow(0);
        w->EditClearDecodes()->trigger();
        QVERIFY(!del->isEnabled());

        // A change the window is not told of shows when a menu opens.
        w->isRunning = true;
        QVERIFY(w->FileOpenWAVEFile()->isEnabled());
        emit w->FileMenu()->aboutToShow();
        QVERIFY(!w->FileOpenWAVEFile()->isEnabled());
        QVERIFY(!w->FileStopDecodingFile()->isEnabled());
    }

    // The enabling is brought up to date before a shortcut is matched.
    void shortcutsNeverActOnAStaleState() {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            QSKIP("the window cannot be made active here");
        QVERIFY(w->FileOpenWAVEFile()->isEnabled());

        w->decodingAFile = true; // stale: the items still show the idle mode
        QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!handlers.contains(QStringLiteral("_FileOpenWAVEFile_Action")));
        QVERIFY(answers.prompts.isEmpty());

        QTest::keyClick(w.get(), Qt::Key_Period, Qt::ControlModifier);
        QVERIFY(handlers.contains(QStringLiteral("_FileStopDecodingFile_Action")));
        QVERIFY(!w->decodingAFile);
    }

    void waveFileThroughTheTick() {
        answers.paths = {writeFile(dir, "bad.wav", waveFile(7999, 100)),
                         writeFile(dir, "ok.wav", waveFile(8000, 32044))};
        w->FileOpenWAVEFile()->trigger();
        QCOMPARE(answers.prompts, QStringList{"Select a decode file"});
        QCOMPARE(answers.messages, QStringList{"Invalid sample rate in audio file: 7999"});
        QVERIFY(!w->decodingAFile);

        w->FileOpenWAVEFile()->trigger();
        QVERIFY(w->decodingAFile);
        QVERIFY(!w->FileOpenWAVEFile()->isEnabled());
        QVERIFY(w->FileStopDecodingFile()->isEnabled());
        engine.freeSpace = 32000;
        w->Timer1_Action(w->Timer1);
        QCOMPARE(w->LabelStatus->text(), QStringLiteral("File decoding status: 16000 bytes of 32044 49.93%"));
        w->Timer1_Action(w->Timer1);
        w->Timer1_Action(w->Timer1);
        QCOMPARE(w->LabelStatus->text(), QStringLiteral("File decoding status: Finished"));
        QVERIFY(!w->decodingAFile);
        QVERIFY(w->FileOpenWAVEFile()->isEnabled());
        QVERIFY(!w->FileStopDecodingFile()->isEnabled());
        QCOMPARE(engine.samples.size(), size_t(32044 / 2));
    }

    void stopDecodingFile() {
        answers.paths = {writeFile(dir, "long.wav", waveFile(8000, 100000))};
        w->FileOpenWAVEFile()->trigger();
        engine.freeSpace = 32000;
        w->Timer1_Action(w->Timer1);
        w->FileStopDecodingFile()->trigger();
        QCOMPARE(w->LabelStatus->text(), QStringLiteral("File decoding status: Finished"));
        QVERIFY(!w->decodingAFile);
        QVERIFY(!w->ReadStream);
        QVERIFY(w->FileOpenWAVEFile()->isEnabled());
    }

    void decodeFileLoadsTwentyFiveLinesPerTick() {
        w->ProcessDecodeText(decodeLine(5, 900) + '\n'); // replaced by the load
        answers.paths = {writeFile(dir, "sixty.txt", fileBytes(climb(60, 1000)))};
        w->FileOpenDecodes()->trigger();
        QCOMPARE(answers.prompts, QStringList{"Select a decode file"});
        QCOMPARE(w->ListboxDecodes->rowCount(), 0);
        QVERIFY(w->decodesStream);

        QList<int> rows;
        for (int tick = 0; tick < 3; ++tick) {
            w->Timer1_Action(w->Timer1);
            rows << w->ListboxDecodes->rowCount();
        }
        QCOMPARE(rows, QList<int>({25, 50, 60}));
        QVERIFY(!w->decodesStream);
        // Loaded lines are kept as received lines are.
        QCOMPARE(w->decodeLines, climb(60, 1000));
        // The plots hold every track point; the X range ends at the next whole
        // thousand after the last frame (1059).
        QCOMPARE(w->mapPoints.size(), size_t(60));
        QCOMPARE(w->aSeries->Count(), 60);
        QCOMPARE(w->ascentSeries->Count(), 60);
        QCOMPARE(w->aSeries->myDataPoints.back()->XValue(), 1059.0);
        QCOMPARE(w->aSeries->XMax(), 2000.0);
        QCOMPARE(w->ascentSeries->XMax(), 2000.0);
        QCOMPARE(w->aSeries->YMax(), 35000.0);
        QCOMPARE(w->ascentSeries->YMin(), -60.0);
    }

    void openingAnotherFileWhileOneLoads() {
        answers.paths = {writeFile(dir, "first.txt", fileBytes(climb(60, 1000))),
                         writeFile(dir, "second.txt", fileBytes(climb(10, 5000)))};
        w->FileOpenDecodes()->trigger();
        w->LoadDecodeFileLines();
        QCOMPARE(w->ListboxDecodes->rowCount(), 25);

        w->FileOpenDecodes()->trigger();
        QCOMPARE(w->ListboxDecodes->rowCount(), 0);
        w->LoadDecodeFileLines();
        QCOMPARE(w->ListboxDecodes->rowCount(), 10);
        QVERIFY(!w->decodesStream);
        QCOMPARE(w->ListboxDecodes->cell(0, 1), QStringLiteral("5000"));
    }

    void decodeFileThatCannotBeOpenedKeepsTheDecodes() {
        answers.paths = {writeFile(dir, "loading.txt", fileBytes(climb(30))), dir.path(),
                         dir.filePath("missing.txt")};
        w->FileOpenDecodes()->trigger();
        w->LoadDecodeFileLines();
        w->FileOpenDecodes()->trigger(); // a folder
        w->FileOpenDecodes()->trigger(); // no such file
        QCOMPARE(answers.messages, QStringList({"Can't Open File", "Can't Open File"}));
        QCOMPARE(w->ListboxDecodes->rowCount(), 25);
        w->LoadDecodeFileLines(); // the load goes on
        QCOMPARE(w->ListboxDecodes->rowCount(), 30);

        // A cancelled dialog changes nothing either.
        w->FileOpenDecodes()->trigger();
        QCOMPARE(w->ListboxDecodes->rowCount(), 30);
    }

    void clearDecodesDuringALoad() {
        answers.paths = {writeFile(dir, "forty.txt", fileBytes(climb(40)))};
        w->FileOpenDecodes()->trigger();
        w->LoadDecodeFileLines();
        w->grafThing1->text(QStringLiteral("something else"));
        const QString frameLabel = w->LabelSondeFrame->text();
        const QString heightLabel = w->LabelSondeHeight->text();
        w->EditClearDecodes()->trigger();
        // The labels still show the last decode.
        QCOMPARE(w->LabelSondeFrame->text(), frameLabel);
        QCOMPARE(frameLabel, QStringLiteral("Frame: 1024  (25)"));
        QCOMPARE(w->LabelSondeHeight->text(), heightLabel);
        QCOMPARE(w->ListboxDecodes->rowCount(), 0);
        QVERIFY(w->mapPoints.empty());
        QVERIFY(w->decodes.empty());
        QCOMPARE(w->aSeries->Count(), 0);
        QCOMPARE(w->grafThing1->text(), QStringLiteral("Radiosonde Altitude Plot"));
        // The rest of the file still loads, and the running number goes on.
        w->LoadDecodeFileLines();
        QCOMPARE(w->ListboxDecodes->rowCount(), 15);
        QCOMPARE(w->ListboxDecodes->cell(0, kDecodeListColumns - 1), QStringLiteral("26"));
    }

    // A file loaded at any time gives what it gives right after a start: loaded
    // twice in one session, and once after live decodes.
    void reloadEqualsAFreshStart() {
        const QString path = writeFile(dir, "flight.txt", fileBytes(flight()));
        auto load = [&] {
            answers.paths = {path};
            w->FileOpenDecodes()->trigger();
            for (int tick = 0; tick < 10 && w->decodesStream; ++tick)
                w->LoadDecodeFileLines();
            QVERIFY(!w->decodesStream);
        };

        load();
        const QStringList fresh = flightState(*w);
        // The flight as loaded: every decode listed, all but the last one
        // tracked and plotted, launch, burst and landing found.
        QCOMPARE(w->ListboxDecodes->rowCount(), 71);
        QCOMPARE(w->mapPoints.size(), size_t(70));
        QCOMPARE(w->aSeries->Count(), 70);
        QCOMPARE(w->ascentSeries->Count(), 70);
        QCOMPARE(w->aSeries->myDataPoints.back()->XValue(), 1069.0);
        QCOMPARE(QPointF(w->launchLat, w->launchLon), QPointF(52.5, 13.25));
        QCOMPARE(QPointF(w->burstLat, w->burstLon), QPointF(52.89, 14.03));
        QCOMPARE(QPointF(w->landingLat, w->landingLon), QPointF(53.19, 14.63));
        QCOMPARE(w->grafThing1->text(), QStringLiteral("Radiosonde Altitude Plot - burst 1200 52.89 14.03"));

        load();
        QCOMPARE(flightState(*w), fresh);

        w->EditClearDecodes()->trigger();
        w->ProcessDecodeText(fileBytes(climb(5, 5000)));
        load();
        QCOMPARE(flightState(*w), fresh);
    }

    // Open, save and open again: the saved file holds the loaded lines with
    // line feeds, and loads to the same flight; a line of a deleted message is
    // left out of the next save.
    void openSaveOpen() {
        const QStringList lines = flight();
        const QString original = writeFile(dir, "crlf.txt", fileBytes(lines, "\r\n"));
        const QString saved = dir.filePath("saved again.txt");
        auto loadFile = [&](const QString &path) {
            answers.paths = {path};
            w->FileOpenDecodes()->trigger();
            for (int tick = 0; tick < 10 && w->decodesStream; ++tick)
                w->LoadDecodeFileLines();
        };
        auto savedBytes = [&] {
            answers.paths = {saved};
            w->FileSaveDecodes()->trigger();
            QFile f(saved);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        loadFile(original);
        const QStringList loaded = flightState(*w);
        QCOMPARE(w->decodeLines, lines);
        QCOMPARE(savedBytes(), fileBytes(lines));
        loadFile(saved);
        QCOMPARE(flightState(*w), loaded);

        // Delete the message of frame 1010 (row 10); the rejected decode's row
        // only shows its number and keeps its line.
        w->ListboxDecodes->setSelectedRow(10);
        w->EditDeleteMessage()->trigger();
        w->ListboxDecodes->setSelectedRow(69);
        w->EditDeleteMessage()->trigger();
        QCOMPARE(answers.messages.size(), 3);
        QStringList kept = lines;
        kept.removeAt(10);
        QCOMPARE(savedBytes(), fileBytes(kept));
        QCOMPARE(answers.messages.size(), 3);
    }

    void saveDecodes() {
        // Nothing to save: the chosen file is left as it was, and the user is told.
        const QString kept = writeFile(dir, "kept.txt", "an earlier flight\n");
        answers.paths = {kept};
        w->FileSaveDecodes()->trigger();
        QCOMPARE(answers.messages, QStringList{"No decodes to save"});
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), QByteArray("an earlier flight\n"));
        answers.prompts.clear();
        answers.messages.clear();

        const QString text =
            decodeLine(1000, 6000) + "\nshort line\n\n" + decodeLine(1001, 6005) + "\npartial";
        w->ProcessDecodeText(text);
        const QString path = dir.filePath("saved.txt");
        answers.paths = {path};
        w->FileSaveDecodes()->trigger();
        QCOMPARE(answers.prompts,
                 QStringList{"Select save decodes file | Select save decodes file | Untitled.txt"});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text.toLatin1().chopped(7)); // all but the unfinished "partial"
        QVERIFY(answers.messages.isEmpty());

        // A cancelled dialog writes nothing; a failed save says so.
        w->FileSaveDecodes()->trigger();
        answers.paths = {dir.path()};
        w->FileSaveDecodes()->trigger();
        QCOMPARE(answers.messages, QStringList{"Can't Save File"});
    }

    // A line the engine left unfinished when its stream ended is not joined to
    // the first line of the next stream: that line gives its own row and
    // record, and Save Decodes writes no joined line. The same holds after a
    // poll whose text was dropped for its count. Clearing the decodes starts no
    // new stream: the unfinished line goes on in the next poll.
    void heldLineAtANewStream_data() {
        QTest::addColumn<Between>("between");
        QTest::addColumn<QString>("secondPoll");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<qint64>>("frames");
        const QString a = decodeLine(1000, 6000);
        const QString b = decodeLine(1001, 6005);
        const QString c = decodeLine(5000, 9000);
        QTest::newRow("new WAVE file")
            << Between::NewWaveFile << c + u'\n' << QStringList{a, c} << QList<qint64>{1000, 5000};
        QTest::newRow("live input start")
            << Between::LiveInputStart << c + u'\n' << QStringList{a, c} << QList<qint64>{1000, 5000};
        QTest::newRow("poll of bad length")
            << Between::BadLengthPoll << c + u'\n' << QStringList{a, c} << QList<qint64>{1000, 5000};
        QTest::newRow("Clear Decodes keeps the line")
            << Between::ClearDecodes << b.mid(20) + u'\n' + c + u'\n' << QStringList{b, c}
            << QList<qint64>{1001, 5000};
    }
    void heldLineAtANewStream() {
        QFETCH(Between, between);
        QFETCH(QString, secondPoll);
        QFETCH(QStringList, lines);
        QFETCH(QList<qint64>, frames);
        QStringList reported;
        setHandlerFailureSink([&](const std::string &line) { reported << QString::fromStdString(line); });
        const auto restoreSink = qScopeGuard([] { setHandlerFailureSink({}); });
        noteHandlerFinished(kDecodeLengthPlace); // forget what earlier tests reported
        const auto tick = [&] { w->Timer1_Action(w->Timer1); };

        // A stream whose last poll ends inside a line: a WAVE file before a new
        // one, live input otherwise.
        w->ApplyModeEnabling();
        if (between == Between::NewWaveFile) {
            answers.paths = {writeFile(dir, "first.wav", waveFile(8000, 100000))};
            w->FileOpenWAVEFile()->trigger();
            QVERIFY(w->decodingAFile);
        } else {
            w->PushButtonStart->click();
            QVERIFY(w->isRunning);
        }
        engine.queueDecodeText(
            (decodeLine(1000, 6000) + u'\n' + decodeLine(1001, 6005).left(20)).toStdString());
        tick();
        QCOMPARE(w->ListboxDecodes->rowCount(), 1);

        switch (between) {
        case Between::NewWaveFile:
            w->FileStopDecodingFile()->trigger();
            QVERIFY(!w->decodingAFile);
            answers.paths = {writeFile(dir, "next.wav", waveFile(8000, 100000))};
            w->FileOpenWAVEFile()->trigger();
            QVERIFY(w->decodingAFile);
            break;
        case Between::LiveInputStart:
            w->PushButtonStop->click();
            w->PushButtonStart->click();
            QVERIFY(w->isRunning);
            break;
        case Between::BadLengthPoll:
            engine.queueRead("ignored\n", -1);
            tick();
            QCOMPARE(reported.size(), 1);
            break;
        case Between::ClearDecodes:
            w->EditClearDecodes()->trigger();
            break;
        }

        // The next stream's first poll.
        engine.queueDecodeText(secondPoll.toStdString());
        tick();
        QCOMPARE(w->decodeLines, lines);
        QList<qint64> recorded;
        for (const DecodesPtr &d : w->decodes)
            recorded << d->frame;
        QCOMPARE(recorded, frames);
        const int rows = w->ListboxDecodes->rowCount();
        QCOMPARE(w->ListboxDecodes->cell(rows - 1, 1), QStringLiteral("5000"));
        QCOMPARE(w->ListboxDecodes->selectedRow(), rows - 1);

        // Save Decodes writes the lines, and no joined one.
        const QString path = dir.filePath("held.txt");
        answers.paths = {path};
        w->FileSaveDecodes()->trigger();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), fileBytes(lines));
    }

    void deleteMessage() {
        w->ProcessDecodeText(fileBytes(climb(3, 1000)));
        w->ProcessDecodeText(decodeLine(1003, 6015, 5000) + '\n'); // too far away: no track point
        w->ProcessDecodeText(fileBytes(climb(2, 1004)));
        QCOMPARE(w->mapPoints.size(), size_t(5));

        // A row without a track point: only its number is shown.
        w->ListboxDecodes->setSelectedRow(3);
        w->EditDeleteMessage()->trigger();
        QCOMPARE(answers.messages, QStringList{"4"});
        QCOMPARE(w->ListboxDecodes->rowCount(), 6);

        answers.messages.clear();
        w->ListboxDecodes->setSelectedRow(1);
        w->EditDeleteMessage()->trigger();
        QCOMPARE(answers.messages, QStringList({"2", "removing MapPoints 1 with 2"}));
        QCOMPARE(w->ListboxDecodes->rowCount(), 5);
        QCOMPARE(w->ListboxDecodes->cell(1, kDecodeListColumns - 1), QStringLiteral("3"));
        QCOMPARE(w->mapPoints.size(), size_t(4));
        // The plots are rebuilt from the track, up to its last frame rounded
        // up to a whole thousand.
        QCOMPARE(w->aSeries->Count(), 4);
        QCOMPARE(w->aSeries->XMax(), 2000.0);
        QCOMPARE(w->ascentSeries->XMax(), 2000.0);
        QVERIFY(!w->EditDeleteMessage()->isEnabled());
        // The records keep the deleted decode; its line goes, so a save leaves
        // it out.
        QCOMPARE(w->decodes.size(), size_t(6));
        QStringList lines = climb(3, 1000) << decodeLine(1003, 6015, 5000) << climb(2, 1004);
        lines.removeAt(1);
        QCOMPARE(w->decodeLines, lines);
    }

    // Decodes that arrive while the message boxes are open select their own
    // rows; the row deleted is still the one selected when the command began.
    void deleteMessageWhileDecodesArrive() {
        w->ProcessDecodeText(fileBytes(climb(3, 1000)));
        w->ListboxDecodes->setSelectedRow(0);
        int64_t next = 1003;
        answers.whileOpen = [&](const QString &) {
            w->ProcessDecodeText(decodeLine(next, 1000 + 5.0 * double(next)) + '\n');
            ++next;
        };
        w->EditDeleteMessage()->trigger();
        QCOMPARE(answers.messages, QStringList({"1", "removing MapPoints 0 with 1"}));
        QCOMPARE(w->ListboxDecodes->rowCount(), 4);
        QStringList numbers;
        for (int r = 0; r < w->ListboxDecodes->rowCount(); ++r)
            numbers << w->ListboxDecodes->cell(r, kDecodeListColumns - 1);
        QCOMPARE(numbers, QStringList({"2", "3", "4", "5"}));
        QCOMPARE(w->mapPoints.front()->uniqueNumber, int64_t(2));
    }

    void deleteMessageWithoutSelection() {
        w->ProcessDecodeText(fileBytes(climb(2)));
        w->ListboxDecodes->setSelectedRow(-1);
        QVERIFY(w->_EditDeleteMessage_Action());
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(w->ListboxDecodes->rowCount(), 2);
    }
};

QTEST_MAIN(TestWindowFiles)
#include "test_window_files.moc"
