// The decode road without a window: poll text to lines and records, the line
// held between polls (dropped when a stream starts anew, kept across a reset
// of the flight), list rows, the acceptance of track points, the vertical-velocity rule, the references
// of the climb test, launch/landing/peak, and burst detection.

#include "decode/decode_files.h"
#include "decode/flight_tracker.h"
#include "support_decode.h"
#include "text/numbers.h"

#include <QTest>
#include <cmath>
#include <limits>

using I64 = std::numeric_limits<int64_t>;

// Equal, or both not a number.
static bool sameValue(double a, double b) {
    // NaN compares unequal even to itself, so QCOMPARE alone cannot show that two NaN results
    // agree. appendPlotPointMatchesSeriesCalls relies on this.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Every slot works on the members tracker and view, which init rebuilds before each test function.
class TestFlightTracker : public QObject {
    Q_OBJECT
private slots:
    void init();

    void pollText_data();
    void pollText();
    void lineCutAcrossTwoPolls();
    void heldLineDroppedOrKept_data();
    void heldLineDroppedOrKept();
    void carriageReturnStaysInLine();
    void rowsAndRunningNumbers();

    void frameStep_data();
    void frameStep();

    void acceptance_data();
    void acceptance();
    void verticalVelocity_data();
    void verticalVelocity();
    void replacementOnEmptyTrackIsZero();
    void goodReferences();
    void launchLandingPeak_data();
    void launchLandingPeak();
    void launchNeedsExactlyOneRecord();
    void burst_data();
    void burst();
    void plotSeries_data();
    void plotSeries();
    void appendPlotPointMatchesSeriesCalls_data();
    void appendPlotPointMatchesSeriesCalls();

private:
    // Each line gets a line feed and is handed to the tracker as a poll of its own, so it is
    // parsed at once.
    void feed(const QStringList &lines);
    QList<qint64> trackNumbers() const;
    QList<qint64> recordFrames() const;

    // The tracker under test, driven without a window through its view pointer.
    FlightTracker tracker;
    // Records the rows, selection and label texts the tracker hands on, so the tests can read them
    // back.
    RecordingListView view;
};

void TestFlightTracker::init() {
    // QtTest calls init before every test function, and lineCutAcrossTwoPolls also calls it itself
    // to start each cut afresh.
    tracker = FlightTracker{};
    view = RecordingListView{};
    // The view pointer is set after both members are replaced, so it names the fresh view.
    tracker.view = &view;
    // Default limits of 500 km and 40,000 m; acceptance swaps in its own limits for each row.
    tracker.limits = [] { return TrackingLimits{500, 40000}; };
    tracker.altitudeGraph = std::make_shared<GTGraph>();
    // The plain title is what burst expects whenever no burst has been found.
    tracker.altitudeGraph->text(plainAltitudeTitle());
    tracker.altitudeSeries = std::make_shared<GTSeries>(0);
    tracker.ascentSeries = std::make_shared<GTSeries>(0);
}

// The frames of the decode records, in order.
QList<qint64> TestFlightTracker::recordFrames() const {
    QList<qint64> frames;
    for (const DecodesPtr &d : tracker.decodes)
        frames.append(d->frame);
    return frames;
}

void TestFlightTracker::feed(const QStringList &lines) {
    for (const QString &line : lines)
        tracker.ProcessDecodeText(line + u'\n');
}

// Running numbers of the track points, which are the rows of accepted decodes.
QList<qint64> TestFlightTracker::trackNumbers() const {
    QList<qint64> numbers;
    for (const MapPointPtr &p : tracker.mapPoints)
        numbers.append(p->uniqueNumber);
    return numbers;
}

void TestFlightTracker::pollText_data() {
    QTest::addColumn<QStringList>("polls");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QList<qint64>>("expectedFrames");
    // decodeLine builds a complete thirteen-field line from a frame and a height. a and b are one
    // frame and 5 m apart, so both become records.
    const QString a = decodeLine(100, 500);
    const QString b = decodeLine(101, 505);
    QTest::newRow("two lines in one poll")
        << QStringList{a + u'\n' + b + u'\n'} << QStringList{a, b} << QList<qint64>{100, 101};
    // The text after the last line feed is held, not parsed, until a later poll ends it.
    QTest::newRow("partial last line waits for its line feed")
        << QStringList{a + u'\n' + b} << QStringList{a} << QList<qint64>{100};
    QTest::newRow("partial line joined to the next poll")
        << QStringList{a + u'\n' + b.left(20), b.mid(20) + u'\n'} << QStringList{a, b}
        << QList<qint64>{100, 101};
    QTest::newRow("line over three polls")
        << QStringList{a.left(10), a.mid(10, 20), a.mid(30) + u'\n' + b + u'\n'} << QStringList{a, b}
        << QList<qint64>{100, 101};
    QTest::newRow("no line feed") << QStringList{a} << QStringList{} << QList<qint64>{};
    // A lone line feed yields one empty line in decodeLines and no record.
    QTest::newRow("lone line feed") << QStringList{"\n"} << QStringList{""} << QList<qint64>{};
    // Lines of twelve fields, of fourteen fields or with doubled blanks are still stored as lines
    // but give no record.
    QTest::newRow("other field counts kept as lines")
        << QStringList{"1 2 3 4 5 6 7 8 9 10 11 12\n" + a + " 14\n" +
                       QString(a).replace(QStringLiteral(" "), QStringLiteral("  ")) + u'\n'}
        << QStringList{"1 2 3 4 5 6 7 8 9 10 11 12", a + " 14",
                       QString(a).replace(QStringLiteral(" "), QStringLiteral("  "))}
        << QList<qint64>{};
    QTest::newRow("empty lines between decodes")
        << QStringList{"\n" + a + "\n\n" + b + "\n"} << QStringList{"", a, "", b} << QList<qint64>{100, 101};

    // The carried text is bounded: a line longer than one poll can deliver is
    // dropped whole, up to and including its line feed.
    const auto x = [](qsizetype n) { return QString(n, u'x'); };
    // 6000 and 4000 characters join to exactly 10000, the bound, so the line survives.
    QTest::newRow("longest line kept across polls") << QStringList{x(6000), x(4000) + u'\n' + a + u'\n'}
                                                    << QStringList{x(10000), a} << QList<qint64>{100};
    // 6000 plus 4001 is one past the bound. The whole line is dropped once its line feed comes,
    // and the line after it parses normally.
    QTest::newRow("line one byte too long dropped when it ends")
        << QStringList{x(6000), x(4001) + u'\n' + a + u'\n'} << QStringList{a} << QList<qint64>{100};
    // A full 10000 characters are held, then one more crosses the bound, and the following poll is
    // discarded up to its line feed.
    QTest::newRow("carried piece past the bound dropped whole")
        << QStringList{x(10000), QStringLiteral("x"), QStringLiteral("tail\n") + a + u'\n'} << QStringList{a}
        << QList<qint64>{100};
    // 27,000 characters without a line feed put the tracker into dropping. The start of b and then
    // "end" are discarded up to the line feed, after which a parses and b is held across the last
    // two polls.
    QTest::newRow("many polls without a line feed")
        << QStringList{x(9000),
                       x(9000),
                       x(9000),
                       b.left(5),
                       QStringLiteral("end\n") + a + u'\n' + b.left(20),
                       b.mid(20) + u'\n'}
        << QStringList{a, b} << QList<qint64>{100, 101};
}

void TestFlightTracker::pollText() {
    QFETCH(QStringList, polls);
    QFETCH(QStringList, expectedLines);
    QFETCH(QList<qint64>, expectedFrames);
    for (const QString &poll : polls)
        tracker.ProcessDecodeText(poll);
    // decodeLines keeps every completed line, parsed or not, while decodes holds only the lines
    // that made records.
    QCOMPARE(tracker.decodeLines, expectedLines);
    QCOMPARE(recordFrames(), expectedFrames);
    // Every record gets exactly one row, in the order of the text.
    QCOMPARE(view.rows.size(), expectedFrames.size());
    // Column 1 of a row is the frame as text.
    for (qsizetype i = 0; i < view.rows.size(); ++i)
        QCOMPARE(view.rows[i][1], integerToText(expectedFrames[i]));
}

// One line cut at every position across two polls gives one record and one
// kept line, whatever the cut.
void TestFlightTracker::lineCutAcrossTwoPolls() {
    const QString line = decodeLine(100, 500);
    const QString text = line + u'\n';
    // The cut runs from 0, an empty first poll, to the full length, an empty second poll, so both
    // empty polls are covered.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        // QtTest calls init only once before the function, so each cut resets the tracker and the
        // view itself.
        init();
        tracker.ProcessDecodeText(text.left(cut));
        tracker.ProcessDecodeText(text.mid(cut));
        // Names the cut in the failure message.
        const QByteArray at = "cut at " + QByteArray::number(cut);
        QVERIFY2(tracker.decodes.size() == 1 && tracker.mapPoints.size() == 1, at.constData());
        QVERIFY2(tracker.decodeLines == QStringList{line}, at.constData());
        QVERIFY2(view.rows.size() == 1, at.constData());
    }
}

// The start of a line held from one poll goes when the text starts anew
// (dropPartialLine), and with it the rest of a too-long line still being
// dropped; a reset of the flight (Clear Decodes, Open Decodes) keeps both.
void TestFlightTracker::heldLineDroppedOrKept_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("drop"); // dropPartialLine, else resetFlight
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QList<qint64>>("expectedFrames");
    const QString a = decodeLine(100, 500);
    const QString b = decodeLine(101, 505);
    const QString c = decodeLine(200, 900);
    // b's first 20 characters are thrown away, so c is not glued to them and parses alone.
    QTest::newRow("held piece dropped")
        << QStringList{a + u'\n' + b.left(20)} << true << QStringList{c + u'\n'} << QStringList{a, c}
        << QList<qint64>{100, 200};
    // Two partial polls make one held piece, and dropping it loses b entirely.
    QTest::newRow("held piece of a line over three polls dropped")
        << QStringList{b.left(10), b.mid(10, 10)} << true << QStringList{c + u'\n'} << QStringList{c}
        << QList<qint64>{200};
    // 10001 characters leave the tracker discarding up to the next line feed. dropPartialLine ends
    // that, so c's line is not eaten.
    QTest::newRow("rest of a too-long line no longer dropped")
        << QStringList{QString(10001, u'x')} << true << QStringList{c + u'\n'} << QStringList{c}
        << QList<qint64>{200};
    QTest::newRow("nothing held, nothing lost") << QStringList{a + u'\n'} << true << QStringList{c + u'\n'}
                                                << QStringList{a, c} << QList<qint64>{100, 200};
    // resetFlight keeps the held start of b, so the next poll completes it.
    QTest::newRow("held piece kept across a reset")
        << QStringList{a + u'\n' + b.left(20)} << false << QStringList{b.mid(20) + u'\n' + c + u'\n'}
        << QStringList{b, c} << QList<qint64>{101, 200};
    // After the reset the tracker is still discarding, so "xx" and its line feed go and only c
    // remains.
    QTest::newRow("too-long line still dropped across a reset")
        << QStringList{QString(10001, u'x')} << false << QStringList{QStringLiteral("xx\n") + c + u'\n'}
        << QStringList{c} << QList<qint64>{200};
}

void TestFlightTracker::heldLineDroppedOrKept() {
    QFETCH(QStringList, before);
    QFETCH(bool, drop);
    QFETCH(QStringList, after);
    QFETCH(QStringList, expectedLines);
    QFETCH(QList<qint64>, expectedFrames);
    for (const QString &poll : before)
        tracker.ProcessDecodeText(poll);
    // dropPartialLine is a tracker method, while resetFlight is a free function that takes the
    // tracker.
    if (drop)
        tracker.dropPartialLine();
    else
        resetFlight(tracker);
    for (const QString &poll : after)
        tracker.ProcessDecodeText(poll);
    QCOMPARE(tracker.decodeLines, expectedLines);
    QCOMPARE(recordFrames(), expectedFrames);
}

void TestFlightTracker::carriageReturnStaysInLine() {
    const QString line = decodeLine(100, 500);
    tracker.ProcessDecodeText(line + QStringLiteral("\r\n"));
    // The carriage return stays part of the stored line.
    QCOMPARE(tracker.decodeLines, QStringList{line + u'\r'});
    QCOMPARE(tracker.decodes.size(), size_t(1));
    // The parser reads the elevation through the trailing carriage return, and the list cell shows
    // the number without it.
    QCOMPARE(tracker.decodes[0]->elevation, 3.5);
    QCOMPARE(view.rows[0][12], QStringLiteral("3.5"));
}

void TestFlightTracker::rowsAndRunningNumbers() {
    // Rejected decodes get rows too; the running number goes on across a
    // cleared list and is never given twice.
    feed({decodeLine(100, 500), decodeLine(100, 500), decodeLine(101, 505)});
    QCOMPARE(view.rows.size(), 3);
    // The last added row, index 2, is selected.
    QCOMPARE(view.selectedRow, 2);
    // Each row has kDecodeListColumns cells, with the running number last at column 13.
    QCOMPARE(view.rows[2].size(), kDecodeListColumns);
    QCOMPARE(view.rows[2][13], QStringLiteral("3"));
    QCOMPARE(view.labels.frame, QStringLiteral("Frame: 101  (3)"));
    // The labels are rewritten once per decode, rejected ones included.
    QCOMPARE(view.labelUpdates, 3);
    // Only decodes 1 and 3 became track points, so 2 is missing from their numbers.
    QCOMPARE(trackNumbers(), (QList<qint64>{1, 3}));

    // Only the view's rows are cleared, and the tracker's counter is untouched.
    view.rows.clear();
    feed({decodeLine(102, 510)});
    QCOMPARE(view.rows[0][13], QStringLiteral("4"));
    // The label shows 1, the view's row count after the clear, while the cell and the track point
    // carry 4.
    QCOMPARE(view.labels.frame, QStringLiteral("Frame: 102  (1)"));
    QCOMPARE(tracker.mapPoints.back()->uniqueNumber, qint64(4));

    // Without a view the tracking still runs and the numbers still advance.
    tracker.view = nullptr;
    feed({decodeLine(103, 515)});
    QCOMPARE(tracker.mapPoints.back()->uniqueNumber, qint64(5));
}

void TestFlightTracker::frameStep_data() {
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("reference");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("next");
    // 2 to the 63rd. The steps are doubles, so differences beyond the int64 range, such as largest
    // minus smallest, come out near 2 to the 64th instead of overflowing.
    const double two63 = 9223372036854775808.0;
    QTest::newRow("forward by one") << qint64(101) << qint64(100) << 1.0 << true;
    QTest::newRow("same frame") << qint64(100) << qint64(100) << 0.0 << false;
    QTest::newRow("backward") << qint64(101) << qint64(5000) << -4899.0 << false;
    QTest::newRow("largest from smallest") << qint64(I64::max()) << qint64(I64::min()) << 2 * two63 << false;
    QTest::newRow("smallest from largest") << qint64(I64::min()) << qint64(I64::max()) << -2 * two63 << false;
    QTest::newRow("smallest from zero") << qint64(I64::min()) << qint64(0) << -two63 << false;
    QTest::newRow("zero from smallest") << qint64(0) << qint64(I64::min()) << two63 << false;
    // Both frames round to the same double, yet the step is exactly 1, so it is not the difference
    // of the two frames converted separately.
    QTest::newRow("largest follows its predecessor")
        << qint64(I64::max()) << qint64(I64::max() - 1) << 1.0 << true;
    QTest::newRow("nothing follows the largest")
        << qint64(I64::min()) << qint64(I64::max()) << -2 * two63 << false;
    // Equal frames give step 0. In these rows isNextFrame holds just where the step is 1.
    QTest::newRow("smallest follows nothing") << qint64(I64::min()) << qint64(I64::min()) << 0.0 << false;
}

void TestFlightTracker::frameStep() {
    QFETCH(qint64, frame);
    QFETCH(qint64, reference);
    QFETCH(double, step);
    QFETCH(bool, next);
    QCOMPARE(FlightTracker::frameStep(frame, reference), step);
    QCOMPARE(FlightTracker::isNextFrame(frame, reference), next);
}

// Limits: 500 km and 40,000 m unless a row says otherwise. Each row lists the
// running numbers (1 for the first line...) of the decodes that become track
// points.
void TestFlightTracker::acceptance_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("maxDistance");
    QTest::addColumn<double>("maxAltitude");
    QTest::addColumn<QList<qint64>>("accepted");
    const QString maxFrame = QString::number(I64::max());
    const QString minFrame = QString::number(I64::min());
    // The tracker starts with the reference frame 0 at height 0, so frame 100 at 500 m climbs 5 m
    // per frame.
    QTest::newRow("first decode climbs 5 per frame")
        << QStringList{decodeLine(100, 500)} << 500.0 << 40000.0 << QList<qint64>{1};
    // Frame 0 equals the starting reference, a step of 0, and is rejected.
    QTest::newRow("first decode at frame 0")
        << QStringList{decodeLine(0, 0)} << 500.0 << 40000.0 << QList<qint64>{};
    QTest::newRow("frame repeated") << QStringList{decodeLine(100, 500), decodeLine(100, 505)} << 500.0
                                    << 40000.0 << QList<qint64>{1};
    QTest::newRow("frame lower") << QStringList{decodeLine(100, 500), decodeLine(99, 495)} << 500.0 << 40000.0
                                 << QList<qint64>{1};
    // The third decodeLine argument is the distance. A value equal to the limit passes, and
    // anything above it fails.
    QTest::newRow("distance at limit")
        << QStringList{decodeLine(100, 500, 500)} << 500.0 << 40000.0 << QList<qint64>{1};
    QTest::newRow("distance 0.001 beyond")
        << QStringList{decodeLine(100, 500, 500.001)} << 500.0 << 40000.0 << QList<qint64>{};
    // The altitude limit works the same way: 500 passes at a limit of 500, but 500.5 does not.
    QTest::newRow("altitude at limit")
        << QStringList{decodeLine(100, 500)} << 500.0 << 500.0 << QList<qint64>{1};
    QTest::newRow("altitude beyond") << QStringList{decodeLine(100, 500.5)} << 500.0 << 500.0
                                     << QList<qint64>{};
    // Frame 5000 is refused for its 1000 km but becomes the reference anyway. Frame 101 then looks
    // backward and is refused too, and 102 follows 101 and is accepted as running number 4.
    QTest::newRow("rejected decode is the next reference")
        << QStringList{decodeLine(100, 500), decodeLine(5000, 500, 1000), decodeLine(101, 505),
                       decodeLine(102, 510)}
        << 500.0 << 40000.0 << QList<qint64>{1, 4};
    // 60 m per frame from frame 0 at 0 fails against both references, so 60 is too fast, while
    // 59.5 below passes.
    QTest::newRow("climb 60 rejected")
        << QStringList{decodeLine(1, 60)} << 500.0 << 40000.0 << QList<qint64>{};
    QTest::newRow("climb -60 rejected")
        << QStringList{decodeLine(1, 50), decodeLine(2, -10)} << 500.0 << 40000.0 << QList<qint64>{1};
    QTest::newRow("climb 59.5 accepted")
        << QStringList{decodeLine(1, 59.5)} << 500.0 << 40000.0 << QList<qint64>{1};
    // Frame 2 climbs 100 m against frame 1, which is also the good reference, so both checks fail.
    QTest::newRow("both rates too fast")
        << QStringList{decodeLine(1, 50), decodeLine(2, 150)} << 500.0 << 40000.0 << QList<qint64>{1};
    // Frame 3 falls 1430 m against the rejected spike but climbs 35 m per
    // frame against the last accepted decode, frame 1.
    QTest::newRow("good rate against last accepted")
        << QStringList{decodeLine(1, 50), decodeLine(2, 1550), decodeLine(3, 120)} << 500.0 << 40000.0
        << QList<qint64>{1, 3};
    // The good reference is still frame 0 at height 0, so frame 101 climbs
    // less than 1 m per frame against it.
    QTest::newRow("good rate over a long gap")
        << QStringList{decodeLine(100, 500), decodeLine(101, 600)} << 500.0 << 40000.0 << QList<qint64>{1, 2};
    // All heights are 0, so every forward step climbs 0. The largest frame follows 0 and is
    // accepted, and the smallest then steps backward and is refused. The largest again steps
    // forward by about 2 to the 64th and is accepted. 1e300 clamps to the largest, a step of 0
    // from the reference, and is refused.
    QTest::newRow("frames at the integer limits")
        << QStringList{decodeLine(100, 0).replace(QStringLiteral(" 100 "), u' ' + maxFrame + u' '),
                       decodeLine(100, 0).replace(QStringLiteral(" 100 "), u' ' + minFrame + u' '),
                       decodeLine(100, 0).replace(QStringLiteral(" 100 "), u' ' + maxFrame + u' '),
                       decodeLine(100, 0).replace(QStringLiteral(" 100 "), QStringLiteral(" 1e300 "))}
        << 500.0 << 40000.0 << QList<qint64>{1, 3};
}

void TestFlightTracker::acceptance() {
    QFETCH(QStringList, lines);
    QFETCH(double, maxDistance);
    QFETCH(double, maxAltitude);
    QFETCH(QList<qint64>, accepted);
    // The limits callback captures this row's values by copy.
    tracker.limits = [=] { return TrackingLimits{maxDistance, maxAltitude}; };
    feed(lines);
    QCOMPARE(trackNumbers(), accepted);
    // Every line, accepted or not, gets a row.
    QCOMPARE(view.rows.size(), lines.size());
    // Every decode, accepted or not, becomes the reference of the next one.
    QCOMPARE(tracker.lastFrameNumber, tracker.decodes.back()->frame);
    QCOMPARE(tracker.lastHeight, tracker.decodes.back()->height);
}

// A first point climbing 10 per frame, then a decode one frame later whose
// climb rate is the row's rate. Rates of 60 or more pass through the good rate
// alone, since no good frame reference has been set yet.
void TestFlightTracker::verticalVelocity_data() {
    QTest::addColumn<double>("climb");
    QTest::addColumn<double>("plotted");
    // The rows show the plotted value kept from -60 to 20 inclusive and replaced outside that
    // range by the previous point's 10.
    QTest::newRow("-60 kept") << -60.0 << -60.0;
    QTest::newRow("20 kept") << 20.0 << 20.0;
    QTest::newRow("-60.5 replaced") << -60.5 << 10.0;
    QTest::newRow("20.5 replaced") << 20.5 << 10.0;
    QTest::newRow("5 kept") << 5.0 << 5.0;
    QTest::newRow("70 accepted by good rate, replaced") << 70.0 << 10.0;
}

void TestFlightTracker::verticalVelocity() {
    QFETCH(double, climb);
    QFETCH(double, plotted);
    // The first decode, at frame 1000 and 10,000 m, climbs 10 per frame against the starting frame
    // 0 at 0.
    feed({decodeLine(1000, 10000), decodeLine(1001, 10000 + climb)});
    QCOMPARE(tracker.mapPoints.size(), size_t(2));
    QCOMPARE(tracker.mapPoints[0]->verticalVelocity, 10.0);
    QCOMPARE(tracker.mapPoints[1]->verticalVelocity, plotted);
}

void TestFlightTracker::replacementOnEmptyTrackIsZero() {
    // As after a reset: references kept, track empty.
    tracker.lastFrameNumber = 100;
    tracker.lastGoodFrameNumber = 90;
    tracker.lastGoodHeight = 600;
    feed({decodeLine(101, 70)}); // climb 70, good rate -48
    QCOMPARE(tracker.mapPoints.size(), size_t(1));
    // The climb of 70 is outside the kept range, and with no earlier track point to copy, the
    // plotted velocity becomes 0.
    QCOMPARE(tracker.mapPoints[0]->verticalVelocity, 0.0);
}

void TestFlightTracker::goodReferences() {
    // Frame 11 directly follows 10 and becomes the good frame. 15 is four frames on, so the good
    // frame stays 11 while the good height still takes 300.
    feed({decodeLine(10, 100), decodeLine(11, 150), decodeLine(15, 300)});
    QCOMPARE(tracker.mapPoints.size(), size_t(3));
    QCOMPARE(tracker.lastGoodFrameNumber, qint64(11));
    QCOMPARE(tracker.lastGoodHeight, 300.0);

    // A rejected decode moves only the previous-decode references.
    feed({decodeLine(16, 5000)});
    // Frame 16 at 5000 m is refused for its climb, so no point is added.
    QCOMPARE(tracker.mapPoints.size(), size_t(3));
    QCOMPARE(tracker.lastGoodFrameNumber, qint64(11));
    QCOMPARE(tracker.lastGoodHeight, 300.0);
    QCOMPARE(tracker.lastFrameNumber, qint64(16));
    QCOMPARE(tracker.lastHeight, 5000.0);

    // An accepted decode right after a rejected one is a good frame.
    feed({decodeLine(17, 4990)}); // climb -10 against 16
    QCOMPARE(tracker.mapPoints.size(), size_t(4));
    QCOMPARE(tracker.lastGoodFrameNumber, qint64(17));
    QCOMPARE(tracker.lastGoodHeight, 4990.0);
}

// clearBefore: index of the line before which the records are dropped, as a
// reset does; -1 for none.
void TestFlightTracker::launchLandingPeak_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("clearBefore");
    QTest::addColumn<QPointF>("launch");
    QTest::addColumn<QPointF>("landing");
    QTest::addColumn<double>("peak");
    // The last two decodeLine arguments are latitude and longitude. The first record sets the
    // launch, the last accepted one sets the landing, and the peak is the highest accepted height.
    QTest::newRow("first record sets launch")
        << QStringList{decodeLine(100, 500, 10, 1, 2), decodeLine(101, 520, 10, 3, 4),
                       decodeLine(102, 510, 10, 5, 6)}
        << -1 << QPointF(1, 2) << QPointF(5, 6) << 520.0;
    // Frame 0 is refused, and the accepted frame 1 after it is not the first record, so the launch
    // stays at zero.
    QTest::newRow("first record rejected: no launch")
        << QStringList{decodeLine(0, 500, 10, 1, 2), decodeLine(1, 520, 10, 3, 4)} << -1 << QPointF(0, 0)
        << QPointF(3, 4) << 520.0;
    // Frame 2 climbs 850 m in one frame and is refused, which leaves the landing and the peak at
    // frame 1.
    QTest::newRow("rejected decodes leave landing and peak")
        << QStringList{decodeLine(1, 50, 10, 1, 2), decodeLine(2, 900, 10, 3, 4)} << -1 << QPointF(1, 2)
        << QPointF(1, 2) << 50.0;
    // The reset before the second line empties the records, so frame 101 becomes the first record.
    QTest::newRow("first record after a reset sets launch")
        << QStringList{decodeLine(100, 500, 10, 1, 2), decodeLine(101, 505, 10, 3, 4)} << 1 << QPointF(3, 4)
        << QPointF(3, 4) << 505.0;
    // After the reset, frame 50 looks backward from the kept reference 100 and is refused. Frame
    // 51 is accepted but is no longer the first record, so the launch stays at zero.
    QTest::newRow("first record after a reset rejected")
        << QStringList{decodeLine(100, 500, 10, 1, 2), decodeLine(50, 505, 10, 3, 4),
                       decodeLine(51, 510, 10, 5, 6)}
        << 1 << QPointF(0, 0) << QPointF(5, 6) << 510.0;
}

void TestFlightTracker::launchLandingPeak() {
    QFETCH(QStringList, lines);
    QFETCH(int, clearBefore);
    QFETCH(QPointF, launch);
    QFETCH(QPointF, landing);
    QFETCH(double, peak);
    for (int i = 0; i < lines.size(); ++i) {
        // Acts as a reset: records, points, peak and launch are cleared, while the frame and
        // height references stay.
        if (i == clearBefore) {
            tracker.decodes.clear();
            tracker.mapPoints.clear();
            tracker.peakHeight = tracker.launchLat = tracker.launchLon = 0;
        }
        feed({lines[i]});
    }
    QCOMPARE(QPointF(tracker.launchLat, tracker.launchLon), launch);
    QCOMPARE(QPointF(tracker.landingLat, tracker.landingLon), landing);
    QCOMPARE(tracker.peakHeight, peak);
}

void TestFlightTracker::launchNeedsExactlyOneRecord() {
    // A record handed on without being in decodes is not the first one.
    tracker.AddDecodeToList(parseDecodeLine(decodeLine(100, 500, 10, 1, 2)));
    // The record is still accepted and sets the landing.
    QCOMPARE(tracker.mapPoints.size(), size_t(1));
    QCOMPARE(QPointF(tracker.launchLat, tracker.launchLon), QPointF(0, 0));
    QCOMPARE(QPointF(tracker.landingLat, tracker.landingLon), QPointF(1, 2));
}

// Heights given per track point, one frame apart from frame 1000 on; point i
// lies at latitude 40 + i/4 and longitude -105 + i/2. burstIndex is the track
// point found as the burst, -1 for none.
void TestFlightTracker::burst_data() {
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<int>("burstIndex");
    QTest::addColumn<QString>("title");
    // rise starts at 1000 and climbs 5 per point, fall drops 5 per point, and flat repeats the
    // last height.
    auto rise = [](QList<double> &h, int n) {
        for (int i = 0; i < n; ++i)
            h.append(h.isEmpty() ? 1000 : h.last() + 5);
    };
    auto fall = [](QList<double> &h, int n) {
        for (int i = 0; i < n; ++i)
            h.append(h.last() - 5);
    };
    auto flat = [](QList<double> &h, int n) {
        for (int i = 0; i < n; ++i)
            h.append(h.last());
    };
    // Flat at 920 around a candidate of 950 at index 24, with one higher point.
    auto spike = [](int higherAt) {
        // 49 points at 920 put the candidate at index 24 with 24 points on each side.
        QList<double> h(49, 920);
        h[24] = 950;
        h[higherAt] = 960;
        return h;
    };
    QList<double> h;
    rise(h, 25), fall(h, 23);
    // 25 points up and 23 down make 48 points, one short of having 24 points after index 24.
    QTest::newRow("48 points: no test") << h << -1 << QString("Radiosonde Altitude Plot");
    h.clear(), rise(h, 25), fall(h, 24);
    // Index 24 tops at 1000 + 24 * 5 = 1120, at latitude 40 + 24/4 = 46 and longitude -105 + 24/2
    // = -93, as the title shows.
    QTest::newRow("49th point tests index 24")
        << h << 24 << QString("Radiosonde Altitude Plot - burst 1120 46 -93");
    h.clear(), rise(h, 80);
    QTest::newRow("steady ascent") << h << -1 << QString("Radiosonde Altitude Plot");
    h.clear(), rise(h, 40), fall(h, 30);
    // Index 39 tops at 1195, at latitude 49.75 and longitude -85.5.
    QTest::newRow("rise then fall") << h << 39
                                    << QString("Radiosonde Altitude Plot - burst 1195 49.75 -85.5");
    h.clear(), rise(h, 30), flat(h, 4), fall(h, 30);
    // Indices 29 to 33 all stand at 1145. The burst is the last of them, 33, at 48.25 and -88.5.
    QTest::newRow("plateau: last of the equal tops")
        << h << 33 << QString("Radiosonde Altitude Plot - burst 1145 48.25 -88.5");
    h.clear(), rise(h, 40), fall(h, 20);
    // The top at 39 has only 20 points after it, so it is not tested yet.
    QTest::newRow("top not yet 24 behind") << h << -1 << QString("Radiosonde Altitude Plot");
    // A higher point within 12 indices on either side of the candidate stops the burst, but one 13
    // away does not.
    QTest::newRow("higher point 12 before") << spike(12) << -1 << QString("Radiosonde Altitude Plot");
    QTest::newRow("higher point 13 before")
        << spike(11) << 24 << QString("Radiosonde Altitude Plot - burst 960 46 -93");
    QTest::newRow("higher point 12 after") << spike(36) << -1 << QString("Radiosonde Altitude Plot");
    QTest::newRow("higher point 13 after")
        << spike(37) << 24 << QString("Radiosonde Altitude Plot - burst 960 46 -93");
}

void TestFlightTracker::burst() {
    QFETCH(QList<double>, heights);
    QFETCH(int, burstIndex);
    QFETCH(QString, title);
    // Consecutive frames move at most 5 m each, so every decode is accepted.
    for (int i = 0; i < heights.size(); ++i)
        feed({decodeLine(1000 + i, heights[i], 10, 40 + i / 4.0, -105 + i / 2.0)});
    QCOMPARE(qsizetype(tracker.mapPoints.size()), heights.size());
    QCOMPARE(tracker.altitudeGraph->text(), title);
    if (burstIndex < 0) {
        // With no burst, the frame and the position stay zero.
        QCOMPARE(tracker.burstFrame, qint64(0));
        QCOMPARE(QPointF(tracker.burstLat, tracker.burstLon), QPointF(0, 0));
        return;
    }
    QCOMPARE(tracker.burstFrame, qint64(1000 + burstIndex));
    QCOMPARE(QPointF(tracker.burstLat, tracker.burstLon),
             QPointF(40 + burstIndex / 4.0, -105 + burstIndex / 2.0));
}

// The decodes of the sequence below are fed up to `count`; each row names the
// plot points and ranges expected then. Y ranges are fixed once a point is in.
void TestFlightTracker::plotSeries_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPointF>>("ascent");
    QTest::addColumn<QList<QPointF>>("altitude");
    QTest::addColumn<double>("xMax");
    const QList<QPointF> ascent3{{100, 5}, {101, 5}};
    const QList<QPointF> altitude3{{100, 500}, {101, 540}};
    // Frame 0 equals the starting reference and is refused, so there are no points and no ranges.
    QTest::newRow("rejected first decode") << 1 << QList<QPointF>{} << QList<QPointF>{} << 0.0;
    // The X range ends at the latest accepted frame rounded up to a whole
    // thousand, where the X axis puts its closing tick.
    QTest::newRow("first point") << 2 << QList<QPointF>{{100, 5}} << QList<QPointF>{{100, 500}} << 1000.0;
    // Frame 101 climbs 40, outside -60 to 20, so the ascent plot repeats the previous 5, while 540
    // still goes to the altitude series.
    QTest::newRow("velocity 40 plotted as previous") << 3 << ascent3 << altitude3 << 1000.0;
    // Frame 101 again is refused for a step of 0, and 50 below for stepping back.
    QTest::newRow("repeated frame adds nothing") << 4 << ascent3 << altitude3 << 1000.0;
    QTest::newRow("backward frame adds nothing") << 5 << ascent3 << altitude3 << 1000.0;
    // Frame 51 follows the refused 50, which is now the reference, and falls 20 m, so it is
    // accepted and plotted after 101 at x 51.
    QTest::newRow("lower accepted frame")
        << 6 << ascent3 + QList<QPointF>{{51, -20}} << altitude3 + QList<QPointF>{{51, 380}} << 1000.0;
    // Frame 2785 climbs 0 and lifts the end of the X range to 3000.
    QTest::newRow("next thousand") << 7 << ascent3 + QList<QPointF>{{51, -20}, {2785, 0}}
                                   << altitude3 + QList<QPointF>{{51, 380}, {2785, 380}} << 3000.0;
}

void TestFlightTracker::plotSeries() {
    QFETCH(int, count);
    QFETCH(QList<QPointF>, ascent);
    QFETCH(QList<QPointF>, altitude);
    QFETCH(double, xMax);
    const QStringList sequence{decodeLine(0, 0),     decodeLine(100, 500), decodeLine(101, 540),
                               decodeLine(101, 545), decodeLine(50, 400),  decodeLine(51, 380),
                               decodeLine(2785, 380)};
    // Feeds the first count decodes of the sequence.
    feed(sequence.first(count));

    auto points = [](const GTSeries &s) {
        QList<QPointF> list;
        for (const GTDataPointPtr &p : s.myDataPoints)
            list.append(QPointF(p->XValue(), p->YValue()));
        return list;
    };
    const GTSeries &asc = *tracker.ascentSeries;
    const GTSeries &alt = *tracker.altitudeSeries;
    QCOMPARE(points(asc), ascent);
    QCOMPARE(points(alt), altitude);
    // The velocity stored on each track point is the one plotted.
    for (qsizetype i = 0; i < ascent.size(); ++i)
        QCOMPARE(tracker.mapPoints[size_t(i)]->verticalVelocity, ascent[i].y());
    const bool any = !ascent.isEmpty();
    // X ranges start at 0, and with nothing plotted both ends are 0.
    QCOMPARE(QPointF(asc.XMin(), asc.XMax()), QPointF(0, xMax));
    QCOMPARE(QPointF(alt.XMin(), alt.XMax()), QPointF(0, xMax));
    QCOMPARE(QPointF(asc.YMin(), asc.YMax()), any ? QPointF(-60, 20) : QPointF(0, 0));
    QCOMPARE(QPointF(alt.YMin(), alt.YMax()), any ? QPointF(0, 35000) : QPointF(0, 0));
}

void TestFlightTracker::appendPlotPointMatchesSeriesCalls_data() {
    QTest::addColumn<QList<QPointF>>("points");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("one point") << QList<QPointF>{{100, 5}};
    // On the called side the X end follows the latest x, not the largest.
    QTest::newRow("frames going back") << QList<QPointF>{{100, 5}, {200, -70}, {50, 30}};
    // Values far outside the Y range and an X of 1e300.
    QTest::newRow("values beyond the fixed ranges") << QList<QPointF>{{-5, 1e9}, {1e300, -1e9}};
    // NaN in either coordinate, compared through sameValue.
    QTest::newRow("not a number") << QList<QPointF>{{nan, 1}, {3, nan}};
}

void TestFlightTracker::appendPlotPointMatchesSeriesCalls() {
    QFETCH(QList<QPointF>, points);
    // One series takes appendPlotPoint and the other takes the same step as separate calls: add
    // the value, fix Y to -60 to 20, then set X from 0 to plotXRangeEnd of the new x.
    GTSeries direct(0), called(0);
    // Both series start from the same resolution, so the resolution of each point can be compared.
    direct.Resolution(144);
    called.Resolution(144);
    for (const QPointF &p : points) {
        appendPlotPoint(direct, p.x(), p.y(), -60, 20);
        called.AddDataValue(p.x(), p.y());
        called.SetYRange(-60, 20);
        called.SetXRange(0, plotXRangeEnd(p.x()));
        // After every point, both series must agree on the count, on each point's values, counts
        // and resolution, and on their ranges and axes.
        QCOMPARE(direct.Count(), called.Count());
        for (int i = 0; i < called.Count(); ++i) {
            const GTDataPoint &a = *direct.myDataPoints[i];
            const GTDataPoint &b = *called.myDataPoints[i];
            QCOMPARE(a.XValueCount(), b.XValueCount());
            QCOMPARE(a.YValueCount(), b.YValueCount());
            // sameValue lets NaN coordinates count as equal.
            QVERIFY(sameValue(a.XValue(), b.XValue()));
            QVERIFY(sameValue(a.YValue(), b.YValue()));
            QCOMPARE(a.Resolution(), b.Resolution());
        }
        QVERIFY(sameValue(direct.XMin(), called.XMin()) && sameValue(direct.XMax(), called.XMax()));
        QCOMPARE(QPointF(direct.YMin(), direct.YMax()), QPointF(called.YMin(), called.YMax()));
        QVERIFY(sameValue(direct.XAxis()->minimum(), called.XAxis()->minimum()));
        QVERIFY(sameValue(direct.XAxis()->maximum(), called.XAxis()->maximum()));
        QCOMPARE(direct.YAxis()->minimum(), called.YAxis()->minimum());
        QCOMPARE(direct.YAxis()->maximum(), called.YAxis()->maximum());
    }
}

QTEST_GUILESS_MAIN(TestFlightTracker)
#include "test_flight_tracker.moc"
