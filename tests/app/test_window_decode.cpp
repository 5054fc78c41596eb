// The window's share of the decode road: engine text reaches the decode list,
// the status labels, the track and the plot series through Window1, and the
// limits come from the application's preferences.

#include "app/app.h"
#include "app/main_window.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"

#include <QLabel>
#include <QtTest>

// Qt test fixture: each private slot runs as one test, and init runs before every one of them.
class TestWindowDecode : public QObject {
    Q_OBJECT
private slots:
    void init();
    void decodeShowsRowAndLabels();
    void labelsShowMarkupAsText();
    void limitsFollowPreferences();
    void windowStateIsTheTrackersState();
};

// Holds thirteen space-separated fields. The tests read the ID first, the frame second, the
// altitude seventh (10234.5) and the distance tenth (123.5).
static const QString kLine = QStringLiteral("N5130476 4711 Sat 13:45:07 52.125 -13.5 10234.5 12.25 270 "
                                            "-5.75 123.5 271.25 -0.5");

// Resets both limits before each test, so a lowered limit in limitsFollowPreferences cannot reach
// a later test. 1000 km and 40000 m both admit kLine.
void TestWindowDecode::init() {
    app().prefsMaximumDistance = 1000;
    app().prefsMaxAltitude = 40000;
}

void TestWindowDecode::decodeShowsRowAndLabels() {
    Window1 w;
    // The first line has twelve fields. It is still kept in decodeLines, so there are three lines,
    // but it yields no decode and no row.
    w.ProcessDecodeText(QStringLiteral("12 fields only 1 2 3 4 5 6 7 8 9\n") + kLine + u'\n' + kLine + u'\n');
    QCOMPARE(w.decodeLines.size(), 3);
    QCOMPARE(w.decodes.size(), size_t(2));
    QCOMPARE(w.ListboxDecodes->rowCount(), 2);
    QCOMPARE(w.ListboxDecodes->selectedRow(), 1);
    // The thirteen fields, followed by the running number 2 in the last column.
    const QStringList cells{"N5130476", "4711", "Sat",   "13:45:07", "52.125", "-13.5", "10234.5",
                            "12.25",    "270",  "-5.75", "123.5",    "271.25", "-0.5",  "2"};
    for (int c = 0; c < cells.size(); ++c)
        QCOMPARE(w.ListboxDecodes->cell(1, c), cells[c]);

    // The Frame label ends with the running number in parentheses.
    const QList<QPair<QLabel *, QString>> labels{
        {w.LabelSondeID, "Sonde ID: N5130476"},
        {w.LabelSondeFrame, "Frame: 4711  (2)"},
        {w.LabelSondeTime, "Sat 13:45:07"},
        {w.LabelSondeLatitude, "Latitude: 52.125\u00B0"},
        {w.LabelSondeLongitude, "Longitude: -13.5\u00B0"},
        {w.LabelSondeHeight, "Altitude: 10234.5 meters"},
        {w.LabelSondeVelocityH, "Velocity H: 12.25 m/sec"},
        {w.LabelSondeVelocityD, "Velocity D: 270\u00B0"},
        {w.LabelSondeVelocityV, "Velocity V: -5.75 m/sec"},
        {w.LabelSondeDistance, "Distance: 123.5 km"},
        {w.LabelSondeDirection, "Azimuth: 271.25\u00B0"},
        {w.LabelSondeElevation, "Elevation: -0.5\u00B0"},
    };
    for (const auto &[label, text] : labels)
        QCOMPARE(label->text(), text);
}

// Markup in a decoded field must show literally, both in the label (plain-text format) and in the
// list cell.
void TestWindowDecode::labelsShowMarkupAsText() {
    Window1 w;
    QString line = kLine;
    line.replace(QStringLiteral("N5130476"), QStringLiteral("<b>N1</b>"));
    w.ProcessDecodeText(line + u'\n');
    QCOMPARE(w.LabelSondeID->text(), QStringLiteral("Sonde ID: <b>N1</b>"));
    QCOMPARE(w.LabelSondeID->textFormat(), Qt::PlainText);
    QCOMPARE(w.ListboxDecodes->cell(0, 0), QStringLiteral("<b>N1</b>"));
}

void TestWindowDecode::limitsFollowPreferences() {
    Window1 w;
    app().prefsMaximumDistance = 100; // the line lies 123.5 km away
    w.ProcessDecodeText(kLine + u'\n');
    QVERIFY(w.mapPoints.empty());
    app().prefsMaximumDistance = 123.5;
    w.ProcessDecodeText(QString(kLine).replace(QStringLiteral(" 4711 "), QStringLiteral(" 4712 ")) + u'\n');
    QCOMPARE(w.mapPoints.size(), size_t(1));
    app().prefsMaxAltitude = 10234;
    w.ProcessDecodeText(QString(kLine).replace(QStringLiteral(" 4711 "), QStringLiteral(" 4713 ")) + u'\n');
    QCOMPARE(w.mapPoints.size(), size_t(1));
    QCOMPARE(w.ListboxDecodes->rowCount(), 3);
}

// Feeding ProcessDecodeLine directly fills both series, the frame, the unique number and the
// launch position.
void TestWindowDecode::windowStateIsTheTrackersState() {
    Window1 w;
    w.grafThing1 = std::make_shared<GTGraph>();
    w.aSeries = std::make_shared<GTSeries>(0);
    w.ascentSeries = std::make_shared<GTSeries>(0);
    w.ProcessDecodeLine(kLine);
    QCOMPARE(w.aSeries->Count(), 1);
    QCOMPARE(w.ascentSeries->Count(), 1);
    // Frame 4711 rounded up to the next whole thousand gives 5000.
    QCOMPARE(w.aSeries->XMax(), 5000.0);
    QCOMPARE(w.lastFrameNumber, int64_t(4711));
    QCOMPARE(w.lastDecodeUniqueNumber, int64_t(1));
    QCOMPARE(w.launchLat, 52.125);
    QCOMPARE(w.mapPoints.front()->uniqueNumber, int64_t(1));
    // Lines handed to ProcessDecodeLine directly are not kept as received text.
    QVERIFY(w.decodeLines.isEmpty());
    QCOMPARE(w.ListboxDecodes->selectedRow(), 0);
    // Adding a row directly also moves the selection to the newest row.
    w.AddDecodeToList(parseDecodeLine(kLine));
    QCOMPARE(w.ListboxDecodes->rowCount(), 2);
    QCOMPARE(w.ListboxDecodes->selectedRow(), 1);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowDecode)
#include "test_window_decode.moc"
