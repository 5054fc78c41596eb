// Decode line parsing, poll buffer handling, and the texts of a decode's list
// row and status labels.

#include "decode/decode_line.h"

#include <QTest>
#include <limits>
#include <vector>

// Each slot ending in _data fills a table of rows, and QtTest runs the slot of the same name once
// per row, reading the columns through QFETCH.
class TestDecodeLine : public QObject {
    Q_OBJECT
private slots:
    void fieldCount_data();
    void fieldCount();
    void allFieldsInOrder();
    void conversions_data();
    void conversions();
    void pollBuffer_data();
    void pollBuffer();
    void pollBufferKeepsEveryByte();
    void listCells();
    void statusLabels();
};

// A full line of thirteen fields separated by single blanks, in the order allFieldsInOrder checks.
// Every fractional value is a sum of powers of two, so the doubles parse exactly and QCOMPARE can
// test them for equality.
static const QString kFull = QStringLiteral("N5130476 4711 Sat 13:45:07.5 52.125 -13.5 10234.5 12.25 -270 "
                                            "-5.75 123.5 271.25 -0.5");

void TestDecodeLine::fieldCount_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("makesRecord");
    QTest::newRow("13 fields") << kFull << true;
    // Twelve blanks split into thirteen empty fields, so the field count alone decides whether a
    // record is made, not the content.
    QTest::newRow("13 empty fields") << QString(12, u' ') << true;
    QTest::newRow("12 fields") << QStringLiteral("a 1 b c 1 2 3 4 5 6 7 8") << false;
    QTest::newRow("14 fields") << kFull + QStringLiteral(" 9") << false;
    // An extra blank before the day adds an empty field between the frame and the day.
    QTest::newRow("doubled blank makes 14")
        << QString(kFull).replace(QStringLiteral(" Sat"), QStringLiteral("  Sat")) << false;
    // A blank at either end adds an empty field at that end, so the line is refused rather than
    // trimmed.
    QTest::newRow("leading blank") << u' ' + kFull << false;
    QTest::newRow("trailing blank") << kFull + u' ' << false;
    // Splitting an empty line gives a single empty field.
    QTest::newRow("empty line") << QString() << false;
    // With the blank replaced by a tab, the frame and the day run together as one field, which
    // leaves twelve.
    QTest::newRow("tabs do not separate")
        << QString(kFull).replace(QStringLiteral(" Sat"), QStringLiteral("\tSat")) << false;
}

void TestDecodeLine::fieldCount() {
    QFETCH(QString, line);
    QFETCH(bool, makesRecord);
    // parseDecodeLine gives a null pointer for every line it does not turn into a record.
    QCOMPARE(parseDecodeLine(line) != nullptr, makesRecord);
}

void TestDecodeLine::allFieldsInOrder() {
    const DecodesPtr d = parseDecodeLine(kFull);
    QVERIFY(d);
    QCOMPARE(d->ID, QStringLiteral("N5130476"));
    QCOMPARE(d->frame, int64_t(4711));
    QCOMPARE(d->day, QStringLiteral("Sat"));
    QCOMPARE(d->timestampString, QStringLiteral("13:45:07.5"));
    QCOMPARE(d->latitude, 52.125);
    QCOMPARE(d->longitude, -13.5);
    QCOMPARE(d->height, 10234.5);
    QCOMPARE(d->velocityH, 12.25);
    QCOMPARE(d->velocityDirection, int64_t(-270));
    QCOMPARE(d->velocityV, -5.75);
    QCOMPARE(d->distance, 123.5);
    QCOMPARE(d->direction, 271.25);
    QCOMPARE(d->elevation, -0.5);
    // The parser leaves the numeric timestamp at zero and fills only its text.
    QCOMPARE(d->timestamp, 0.0);
}

// Field 1 is the frame, 8 the motion direction, 6 the height, 12 the elevation.
void TestDecodeLine::conversions_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Converted to double, the largest int64 rounds up to 2 to the 63rd, and a saturated frame
    // compares equal to that after the cast in conversions.
    const double maxI = static_cast<double>(std::numeric_limits<int64_t>::max());
    const double minI = static_cast<double>(std::numeric_limits<int64_t>::min());
    // Integer fields drop the fraction: 123.9 gives 123, and -5.5 below gives -5, rounding toward
    // zero rather than down.
    QTest::newRow("frame truncates 123.9") << 1 << QString("123.9") << 123.0;
    QTest::newRow("frame of letters") << 1 << QString("abc") << 0.0;
    // The leading number is kept and any text after it is ignored, while text with no leading
    // number gives 0.
    QTest::newRow("frame with trailing text") << 1 << QString("77x") << 77.0;
    // Values past the int64 range clamp to its ends instead of overflowing.
    QTest::newRow("frame beyond int64 saturates") << 1 << QString("1e30") << maxI;
    QTest::newRow("frame below int64 saturates") << 1 << QString("-1e30") << minI;
    QTest::newRow("direction truncates -5.5") << 8 << QString("-5.5") << -5.0;
    QTest::newRow("height with exponent") << 6 << QString("1.5e3") << 1500.0;
    QTest::newRow("height with unit") << 6 << QString("812.5m") << 812.5;
    QTest::newRow("height empty") << 6 << QString("") << 0.0;
    // A carriage return left at the end of the last field does not stop it from converting.
    QTest::newRow("elevation with carriage return") << 12 << QString("-0.5\r") << -0.5;
}

void TestDecodeLine::conversions() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The line is rebuilt with one field swapped, so the replacement text must hold no blank, or
    // the field count would change and no record would be made.
    QStringList fields = kFull.split(u' ');
    fields[field] = text;
    const DecodesPtr d = parseDecodeLine(fields.join(u' '));
    QVERIFY(d);
    // Picks the member that holds the swapped field and converts it to double to compare with the
    // table. Any field other than 1, 8 or 6 falls through to the elevation.
    const double actual = field == 1   ? static_cast<double>(d->frame)
                          : field == 8 ? static_cast<double>(d->velocityDirection)
                          : field == 6 ? d->height
                                       : d->elevation;
    QCOMPARE(actual, expected);
}

void TestDecodeLine::pollBuffer_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qsizetype>("expectedLength");
    // The rows show decodeTextFromBuffer clamping the count to between 0 and kMaxDecodeTextBytes,
    // which these rows put at 10000. Negatives give empty text, and larger counts give 10000
    // characters.
    QTest::newRow("negative count") << qint64(-1) << qsizetype(0);
    QTest::newRow("most negative count") << qint64(std::numeric_limits<int64_t>::min()) << qsizetype(0);
    QTest::newRow("zero") << qint64(0) << qsizetype(0);
    QTest::newRow("some bytes") << qint64(7) << qsizetype(7);
    QTest::newRow("exactly the poll limit") << qint64(10000) << qsizetype(10000);
    QTest::newRow("beyond the poll limit") << qint64(10001) << qsizetype(10000);
    QTest::newRow("huge count") << qint64(std::numeric_limits<int64_t>::max()) << qsizetype(10000);
}

void TestDecodeLine::pollBuffer() {
    QFETCH(qint64, count);
    QFETCH(qsizetype, expectedLength);
    // Exactly as large as the limit: the sanitizer catches any read beyond it.
    std::vector<char> buffer(kMaxDecodeTextBytes, 'x');
    // A distinct first byte shows that the text begins at the start of the buffer.
    buffer[0] = 'a';
    const QString text = decodeTextFromBuffer(buffer.data(), count);
    QCOMPARE(text.size(), expectedLength);
    if (expectedLength > 0)
        QCOMPARE(text.front(), u'a');
    // A null buffer gives empty text whatever the count.
    QVERIFY(decodeTextFromBuffer(nullptr, 5).isEmpty());
}

void TestDecodeLine::pollBufferKeepsEveryByte() {
    std::vector<char> buffer(kMaxDecodeTextBytes, 0);
    // All 256 byte values, zero and the high ones included, must come through as one character
    // each and convert back to the same Latin-1 bytes.
    for (int i = 0; i < 256; ++i)
        buffer[i] = static_cast<char>(i);
    const QString text = decodeTextFromBuffer(buffer.data(), 256);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.toLatin1(), QByteArray(buffer.data(), 256));
}

void TestDecodeLine::listCells() {
    const DecodesPtr d = parseDecodeLine(kFull);
    QVERIFY(d);
    // Thirteen cells carry the field texts as they were in the line. The fourteenth is the running
    // number passed in, chosen above the 32-bit range.
    const QStringList expected{"N5130476", "4711", "Sat",   "13:45:07.5", "52.125", "-13.5", "10234.5",
                               "12.25",    "-270", "-5.75", "123.5",      "271.25", "-0.5",  "9000000000"};
    QCOMPARE(decodeListCells(*d, 9000000000), expected);
    // There are thirteen headings and none for the running-number column.
    QCOMPARE(decodeListHeadings(),
             QStringList({"ID", "frame", "day", "timestamp", "latitude", "longitude", "meters", "H Vel",
                          "Motion", "V Vel", "km", "azimuth", "elevation"}));
}

void TestDecodeLine::statusLabels() {
    const DecodesPtr d = parseDecodeLine(kFull);
    QVERIFY(d);
    // 17 is the running number, which the frame label shows in brackets after two blanks.
    const StatusLabelTexts t = statusLabelTexts(*d, 17);
    QCOMPARE(t.sondeID, QStringLiteral("Sonde ID: N5130476"));
    QCOMPARE(t.frame, QStringLiteral("Frame: 4711  (17)"));
    QCOMPARE(t.time, QStringLiteral("Sat 13:45:07.5"));
    QCOMPARE(t.latitude, QStringLiteral("Latitude: 52.125\u00B0"));
    QCOMPARE(t.longitude, QStringLiteral("Longitude: -13.5\u00B0"));
    QCOMPARE(t.height, QStringLiteral("Altitude: 10234.5 meters"));
    QCOMPARE(t.velocityH, QStringLiteral("Velocity H: 12.25 m/sec"));
    QCOMPARE(t.velocityD, QStringLiteral("Velocity D: -270\u00B0"));
    QCOMPARE(t.velocityV, QStringLiteral("Velocity V: -5.75 m/sec"));
    QCOMPARE(t.distance, QStringLiteral("Distance: 123.5 km"));
    QCOMPARE(t.direction, QStringLiteral("Azimuth: 271.25\u00B0"));
    QCOMPARE(t.elevation, QStringLiteral("Elevation: -0.5\u00B0"));
}

QTEST_GUILESS_MAIN(TestDecodeLine)
#include "test_decode_line.moc"
