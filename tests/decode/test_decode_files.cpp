// Decode files and the whole-state commands without a window: loading a few
// lines per tick with its end conditions and bounded lines, the end of a load,
// writing a decode file atomically, the reset and removing a track point.

#include "decode/decode_files.h"
#include "support_decode.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {
// An empty path is returned when the file cannot be opened or not every byte was written, so a
// test that loads from it cannot read a partly written file.
QString writeBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty file
// compare the same here.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Loads a file tick by tick; each tick's lines form one entry of `ticks`.
struct Load {
    // One list per call of the loader, including a final call that delivers nothing: an empty file
    // gives a single empty tick.
    QList<QStringList> ticks;
    // Set only when the loader reports the end; it stays false if the file does not open or
    // maxTicks runs out first.
    bool ended = false;

    // maxTicks bounds the loop, so a load that never reports its end fails the test instead of
    // hanging it; 1000 ticks of 25 lines cover 25,000 lines.
    explicit Load(const QString &path, int maxTicks = 1000) {
        DecodeFileStream stream(path);
        if (!stream.openForLoading())
            return;
        for (int i = 0; i < maxTicks && !ended; ++i) {
            QStringList lines;
            ended = loadDecodeFileLines(stream, [&](const QString &l) { lines << l; });
            ticks << lines;
        }
    }
    // Lines delivered per tick in order; 60 lines give 25, 25, 10.
    QList<qsizetype> counts() const {
        QList<qsizetype> c;
        for (const QStringList &t : ticks)
            c << t.size();
        return c;
    }
    // All ticks flattened in the order the lines were delivered.
    QStringList all() const {
        QStringList a;
        for (const QStringList &t : ticks)
            a << t;
        return a;
    }
};

QByteArray numberedLines(int n, const char *ending = "\n") {
    QByteArray b;
    for (int i = 1; i <= n; ++i)
        b += "line " + QByteArray::number(i) + ending;
    return b;
}

// While alive, a process may write no file larger than `bytes`; a write beyond
// fails with EFBIG instead of raising SIGXFSZ.
struct FileSizeLimit {
    // The limits found at construction, put back by the destructor.
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    bool active = false;
    // SIGXFSZ is ignored before the limit drops, because its default action ends the process; only
    // the soft limit is lowered, so the destructor can raise it back. If getrlimit fails, nothing
    // is limited and active stays false.
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &old) != 0)
            return;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        lim.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    // The limit is restored only if it was set; the handler is put back in every case.
    ~FileSizeLimit() {
        if (active)
            setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};
} // namespace

class TestDecodeFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void loadsTwentyFiveLinesPerTick_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<qsizetype>>("counts");
        QTest::addColumn<QStringList>("lines");

        QStringList sixty;
        for (int i = 1; i <= 60; ++i)
            sixty << "line " + QString::number(i);
        // The third tick reaches the end of the file after its last 10 lines.
        QTest::newRow("60 lines") << numberedLines(60) << QList<qsizetype>{25, 25, 10} << sixty;
        QTest::newRow("60 lines with CR LF")
            << numberedLines(60, "\r\n") << QList<qsizetype>{25, 25, 10} << sixty;
        QTest::newRow("50 lines end in the second tick")
            << numberedLines(50) << QList<qsizetype>{25, 25} << sixty.mid(0, 50);
        QTest::newRow("last line without a line end")
            << QByteArray("a\nb") << QList<qsizetype>{2} << QStringList{"a", "b"};
        // Loading stops at the first empty line; "c" after it is never delivered.
        QTest::newRow("empty line ends the load")
            << QByteArray("a\nb\n\nc\n") << QList<qsizetype>{2} << QStringList{"a", "b"};
        QTest::newRow("empty CR LF line ends the load")
            << QByteArray("a\r\n\r\nc\r\n") << QList<qsizetype>{1} << QStringList{"a"};
        QTest::newRow("empty file") << QByteArray() << QList<qsizetype>{0} << QStringList();
        // Each byte becomes one Latin-1 character; high and control bytes stay as they are.
        QTest::newRow("bytes kept one character each")
            << QByteArray("\xb0\xff x\x01\n") << QList<qsizetype>{1}
            << QStringList{QString::fromLatin1("\xb0\xff x\x01")};
        // Only a line feed ends a line; a carriage return is dropped only when it stands right
        // before one.
        QTest::newRow("lone CR stays inside a line")
            << QByteArray("a\rb\n") << QList<qsizetype>{1} << QStringList{"a\rb"};
    }
    void loadsTwentyFiveLinesPerTick() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<qsizetype>, counts);
        QFETCH(QStringList, lines);
        // The data tag is also the file name, so each row writes its own file in the shared
        // directory.
        const Load load(writeBytes(dir, QTest::currentDataTag(), bytes));
        QVERIFY(load.ended);
        QCOMPARE(load.counts(), counts);
        QCOMPARE(load.all(), lines);
    }

    void overlongLinesAreSkipped_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");

        // A line of exactly kMaxDecodeFileLineBytes bytes is kept, with or without CR, so the CR
        // does not count towards the length.
        const QByteArray longest(kMaxDecodeFileLineBytes, 'x');
        QTest::newRow("longest line kept") << longest + "\nok\n"
                                           << QStringList{QString::fromLatin1(longest), "ok"};
        QTest::newRow("longest line with CR LF kept") << longest + "\r\nok\r\n"
                                                      << QStringList{QString::fromLatin1(longest), "ok"};
        // An overlong line is dropped, but the load goes on with the line after it.
        QTest::newRow("one byte too long") << longest + "y\nok\n" << QStringList{"ok"};
        QTest::newRow("two bytes too long") << longest + "yz\nok\n" << QStringList{"ok"};
        QTest::newRow("much too long") << QByteArray(95000, 'q') + "\nok\n" << QStringList{"ok"};
        // An overlong last line without a line feed is dropped and the load still ends.
        QTest::newRow("too long at the end of the file")
            << "ok\n" + QByteArray(30000, 'q') << QStringList{"ok"};
    }
    void overlongLinesAreSkipped() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const Load load(writeBytes(dir, QTest::currentDataTag(), bytes));
        QVERIFY(load.ended);
        QCOMPARE(load.all(), lines);
    }

    // A large file without line feeds loads in steps of bounded size.
    void noLineFeedsReadInBoundedSteps() {
        // Four MiB without a line feed: no line ever ends, yet the load must still reach its end.
        const QString path = writeBytes(dir, "no line feeds", QByteArray(4 * 1024 * 1024, '\x01'));
        DecodeFileStream stream(path);
        QVERIFY(stream.openForLoading());
        int lines = 0;
        int ticks = 0;
        qint64 before = 0;
        bool ended = false;
        // The bound of 1000 ticks keeps a load that never ends from hanging the test.
        while (!ended && ticks < 1000) {
            ended = loadDecodeFileLines(stream, [&](const QString &) { ++lines; });
            ++ticks;
            // Each tick may advance at most the lines per tick times the longest line plus two
            // bytes for CR LF, so a tick never swallows the whole file.
            QVERIFY(stream.pos() - before <= kDecodeFileLinesPerTick * (kMaxDecodeFileLineBytes + 2));
            before = stream.pos();
        }
        QVERIFY(ended);
        QCOMPARE(lines, 0);
    }

    void onlyRegularFilesOpen() {
        // A directory and a missing path both refuse to open; only the regular file opens.
        QVERIFY(!DecodeFileStream(dir.path()).openForLoading());
        QVERIFY(!DecodeFileStream(dir.filePath("missing")).openForLoading());
        QVERIFY(DecodeFileStream(writeBytes(dir, "regular", "a\n")).openForLoading());
    }

    void endOfLoadRanges_data() {
        QTest::addColumn<qint64>("lastFrame");
        QTest::addColumn<double>("xEnd");
        // The X range ends at the last frame rounded up to a whole thousand: 1 gives 1000, 1000
        // stays, 1001 gives 2000, 0 stays 0, and -1500 rounds up to -1000.
        QTest::newRow("0") << qint64(0) << 0.0;
        QTest::newRow("1") << qint64(1) << 1000.0;
        QTest::newRow("1000") << qint64(1000) << 1000.0;
        QTest::newRow("1001") << qint64(1001) << 2000.0;
        QTest::newRow("negative") << qint64(-1500) << -1000.0;
    }
    void endOfLoadRanges() {
        QFETCH(qint64, lastFrame);
        QFETCH(double, xEnd);
        GTSeries altitude(0), ascent(0);
        for (int f = 1; f <= 3; ++f) {
            altitude.AddDataValue(f, 100.0 * f);
            ascent.AddDataValue(f, -f);
        }
        // The ranges are set whatever the points are: X from 0, altitude 0 to 35,000 and ascent
        // -60 to 20.
        finishDecodeLoad(&altitude, &ascent, lastFrame);
        // Every point stays: the plots hold one point per track point.
        QCOMPARE(altitude.Count(), 3);
        QCOMPARE(ascent.Count(), 3);
        QCOMPARE(altitude.myDataPoints.back()->XValue(), 3.0);
        QCOMPARE(ascent.myDataPoints.back()->XValue(), 3.0);
        QCOMPARE(altitude.XMin(), 0.0);
        QCOMPARE(altitude.XMax(), xEnd);
        QCOMPARE(ascent.XMax(), xEnd);
        QCOMPARE(altitude.YMin(), 0.0);
        QCOMPARE(altitude.YMax(), 35000.0);
        QCOMPARE(ascent.YMin(), -60.0);
        QCOMPARE(ascent.YMax(), 20.0);
    }

    void endOfLoadWithEmptySeries() {
        GTSeries altitude(0), ascent(0);
        // With no points the ranges are still set; 2500 rounds up to 3000.
        finishDecodeLoad(&altitude, &ascent, 2500);
        QCOMPARE(altitude.Count(), 0);
        QCOMPARE(altitude.XMax(), 3000.0);
        QCOMPARE(ascent.XMax(), 3000.0);
    }

    void savesEveryLineAsReceived() {
        const QString path = dir.filePath("saved.txt");
        // Lines include an empty one and Latin-1 bytes, which are written one byte per character,
        // each line followed by a line feed, the last one too.
        const QStringList lines{"a b c", "", QString::fromLatin1("deg \xb0 and \xff"), "last"};
        QVERIFY(saveDecodeLines(path, lines));
        QCOMPARE(readBytes(path), QByteArray("a b c\n\ndeg \xb0 and \xff\nlast\n"));

        // Saving again replaces the file; nothing saved gives an empty file.
        QVERIFY(saveDecodeLines(path, {}));
        QCOMPARE(readBytes(path), QByteArray());

        // What is saved loads back up to its first empty line.
        QVERIFY(saveDecodeLines(path, lines));
        // The saved empty second line ends the load, so only the first line comes back.
        QCOMPARE(Load(path).all(), QStringList{"a b c"});
    }

    void failedSaveKeepsTheOldFile() {
        const QString path = writeBytes(dir, "old.txt", "old line\n");
        // A directory cannot be written as a decode file.
        QVERIFY(!saveDecodeLines(dir.path(), {"x"}));

        {
            // The disk refuses the write part way through.
            FileSizeLimit limit(4096);
            if (!limit.active)
                QSKIP("cannot limit the file size");
            // 1000 lines of 26 bytes come to 26,000 bytes, well above the 4096-byte limit, so the
            // write fails part way through.
            QVERIFY(!saveDecodeLines(path, QStringList(1000, QStringLiteral("a long enough decode line"))));
        }
        QCOMPARE(readBytes(path), QByteArray("old line\n"));
        // Besides the old content, no temporary file is left next to it; the Hidden flag lets the
        // pattern also match hidden files.
        QCOMPARE(QDir(dir.path()).entryList({"old.txt*"}, QDir::Files | QDir::Hidden),
                 QStringList{"old.txt"});
    }

    void resetForgetsTheFlight() {
        FlightTracker t;
        RecordingListView view;
        t.view = &view;
        // A limit of 500 for distance and 40,000 for altitude; the default distance of 10 and
        // heights of 1500 to 1545 stay inside them.
        t.limits = [] { return TrackingLimits{500, 40000}; };
        t.altitudeGraph = std::make_shared<GTGraph>();
        t.altitudeSeries = std::make_shared<GTSeries>(0);
        t.ascentSeries = std::make_shared<GTSeries>(0);
        // Ten decodes, frames 100 to 109, and one line that is not a decode.
        for (int f = 100; f < 110; ++f)
            t.ProcessDecodeText(decodeLine(f, 1000 + 5 * f) + u'\n');
        t.ProcessDecodeText(QStringLiteral("not a decode\n"));
        // The burst values and title are set by hand so the reset has something to clear.
        t.altitudeGraph->text(QStringLiteral("Burst at 30000"));
        t.burstLat = 1;
        t.burstLon = 2;
        t.burstFrame = 105;
        QCOMPARE(t.mapPoints.size(), size_t(10));
        QCOMPARE(t.lastGoodFrameNumber, 109); // set by the run above, not left at its start value
        // Kept to show that the reset leaves the X range as it was.
        const double xMax = t.altitudeSeries->XMax();

        resetFlight(t);
        QCOMPARE(t.launchLat, 0.0);
        QCOMPARE(t.launchLon, 0.0);
        QCOMPARE(t.landingLat, 0.0);
        QCOMPARE(t.landingLon, 0.0);
        QCOMPARE(t.burstLat, 0.0);
        QCOMPARE(t.burstLon, 0.0);
        QCOMPARE(t.peakHeight, 0.0);
        QCOMPARE(t.burstFrame, 0);
        QVERIFY(t.decodes.empty());
        QVERIFY(t.decodeLines.isEmpty());
        QVERIFY(t.mapPoints.empty());
        QCOMPARE(t.altitudeSeries->Count(), 0);
        QCOMPARE(t.ascentSeries->Count(), 0);
        QCOMPARE(t.altitudeSeries->XMax(), xMax); // the ranges stay
        QCOMPARE(t.altitudeGraph->text(), QStringLiteral("Radiosonde Altitude Plot"));
        QVERIFY(t.decodeLineNumbers.empty());
        // The references of the climb-rate test are back at their start values;
        // only the running number goes on.
        QCOMPARE(t.lastFrameNumber, 0);
        QCOMPARE(t.lastHeight, 0.0);
        QCOMPARE(t.lastGoodFrameNumber, 0);
        QCOMPARE(t.lastGoodHeight, 0.0);
        QCOMPARE(t.lastDecodeUniqueNumber, 10);

        // A decode whose frame lies below the last one before the reset is
        // tracked as the first decode after a start: it marks a new launch.
        t.ProcessDecodeText(decodeLine(50, 200, 10, 50, 8) + u'\n');
        // The last cell of the newest row is the running number, which goes on from 10 to 11.
        QCOMPARE(view.rows.last().last(), QStringLiteral("11"));
        QCOMPARE(t.mapPoints.size(), size_t(1));
        QCOMPARE(t.launchLat, 50.0);
        QCOMPARE(t.launchLon, 8.0);
    }

    void removesOneTrackPoint() {
        std::vector<MapPointPtr> track;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_shared<MapPointClass>();
            p->frame = 10 * (i + 1);
            p->height = 100.0 * (i + 1);
            p->verticalVelocity = i;
            // The unique numbers are 7, 8 and 9, and removal looks points up by them.
            p->uniqueNumber = 7 + i;
            track.push_back(p);
        }
        FlightTracker t;
        t.mapPoints = track;
        // An unknown number returns -1 and changes nothing; otherwise the index the point had is
        // returned: 9 at index 2, then 7 at index 0, leaving 8.
        QCOMPARE(removeTrackPoint(t, 99), -1);
        QCOMPARE(t.mapPoints.size(), size_t(3));
        QCOMPARE(removeTrackPoint(t, 9), 2);
        QCOMPARE(removeTrackPoint(t, 7), 0);
        QCOMPARE(t.mapPoints.size(), size_t(1));
        QCOMPARE(t.mapPoints[0]->uniqueNumber, 8);
    }

    // Removing a track point also removes the line that made it, and only that
    // line; a decode without a track point keeps its line.
    void removingATrackPointDropsItsLine() {
        FlightTracker t;
        t.limits = [] { return TrackingLimits{500, 40000}; };
        // A distance of 900 lies beyond the limit of 500.
        const QString rejected = decodeLine(102, 1510, 900); // too far away: a row but no track point
        const QStringList lines{decodeLine(100, 1500), QStringLiteral("not a decode"),
                                decodeLine(101, 1505), rejected,
                                decodeLine(101, 1505), decodeLine(103, 1515)};
        // The first three lines come in as engine text, the rest as file lines; both record their
        // lines in the same way.
        for (const QString &line : lines.mid(0, 3))
            t.ProcessDecodeText(line + u'\n');
        for (const QString &line : lines.mid(3))
            t.ProcessDecodeFileLine(line);
        QCOMPARE(t.decodeLines, lines);
        // Each line's row number, with 0 for the line that made no row.
        QCOMPARE(t.decodeLineNumbers, std::vector<int64_t>({1, 0, 2, 3, 4, 5}));
        QCOMPARE(t.mapPoints.size(), size_t(3)); // rows 1, 2 and 5

        // Rows 3 and 4 have no track point: nothing is removed and every line stays.
        QCOMPARE(removeTrackPoint(t, 3), -1);
        QCOMPARE(removeTrackPoint(t, 4), -1);
        QCOMPARE(t.decodeLines, lines);
        QCOMPARE(removeTrackPoint(t, 2), 1);
        // With row 2 gone, row 5's point has moved to index 1.
        QCOMPARE(removeTrackPoint(t, 5), 1);
        // The second line equal to the one of row 2 stays: it made row 4.
        QCOMPARE(t.decodeLines, QStringList({lines[0], lines[1], rejected, lines[4]}));
        // The row numbers of the remaining lines, still in their original order.
        QCOMPARE(t.decodeLineNumbers, std::vector<int64_t>({1, 0, 3, 4}));
    }
};

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDecodeFiles)
#include "test_decode_files.moc"
