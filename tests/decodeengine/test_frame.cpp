// The frame layout, its check sum, the calendar conversion and the decode line's
// field texts, against values worked out independently.
#include "decodeengine/frame.h"

#include <QTest>

using namespace decodeengine;

Q_DECLARE_METATYPE(decodeengine::Frame)
Q_DECLARE_METATYPE(decodeengine::Home)

namespace {

// Builds a frame with every field set from the arguments, so an encode and decode round trip
// compares all of them; the type is fixed at 1 and the identifier goes through setFrameId.
Frame makeFrame(const char *id, uint32_t number, uint32_t time, int32_t lat, int32_t lon, int32_t height,
                int16_t ve, int16_t vn, int16_t vu) {
    Frame f;
    f.type = 1;
    setFrameId(f, id);
    f.frameNumber = number;
    f.time = time;
    f.latitude = lat;
    f.longitude = lon;
    f.height = height;
    f.velocityEast = ve;
    f.velocityNorth = vn;
    f.velocityUp = vu;
    return f;
}

} // namespace

class TestFrame : public QObject {
    Q_OBJECT

private slots:
    void checkSumIsCcittFalse();
    void layoutIsBigEndianWithCheckSum();
    void damagedFrameFailsItsCheck();
    void decodeLine_data();
    void decodeLine();
    void identifierKeepsFieldsApart_data();
    void identifierKeepsFieldsApart();
    void calendar_data();
    void calendar();
    void fixedTextHasNoNegativeZero_data();
    void fixedTextHasNoNegativeZero();
};

void TestFrame::checkSumIsCcittFalse() {
    const char *check = "123456789";
    // The nine ASCII digits are the usual check input for a CRC, and 0x29B1 is the value this
    // variant gives for them; another start value or bit order would give a different value.
    QCOMPARE(crc16(reinterpret_cast<const uint8_t *>(check), 9), uint16_t(0x29B1));
}

void TestFrame::layoutIsBigEndianWithCheckSum() {
    // Each 32-bit counter has four distinct bytes, so a swapped byte order shows in the hex;
    // negative latitude, height and velocities, and -32768 (the lowest int16), test that signs
    // survive.
    Frame f = makeFrame("AB12", 0x01020304, 0x0A0B0C0D, -335000000, 1512345678, -4250, -2, 300, -32768);
    const FrameBytes b = encodeFrame(f);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size())).toHex(),
             QByteArray("014142313200000000010203040a0b0c0dec084e405a24904effffef66fffe012c800067bc"));
    Frame back;
    // The encoded bytes must pass their own check sum and decode to a frame equal to the original
    // field by field.
    QVERIFY(decodeFrame(b, back));
    QVERIFY(back == f);
}

void TestFrame::damagedFrameFailsItsCheck() {
    const FrameBytes good = encodeFrame(makeFrame("T1", 1, 2, 3, 4, 5, 6, 7, 8));
    Frame f;
    for (int bit = 0; bit < kFrameBits; ++bit) {
        FrameBytes b = good;
        // Bits are counted from the most significant bit of each byte, so bit 11 flips mask 0x10
        // in byte 1; every single flipped bit must make decodeFrame fail, and the failure message
        // names that bit.
        b[size_t(bit / 8)] ^= uint8_t(0x80 >> (bit % 8));
        QVERIFY2(!decodeFrame(b, f), QByteArray::number(bit).constData());
    }
}

void TestFrame::decodeLine_data() {
    QTest::addColumn<Frame>("frame");
    QTest::addColumn<Home>("home");
    QTest::addColumn<QByteArray>("line");
    // East 1000 and north -1000 give speed 14.14 = sqrt(10² + 10²) and heading 135, vertical 512
    // prints 5.12, height 1234567 prints 12345.67, and latitude 401234567 rounds to 40.12346.
    QTest::newRow("climbing west of home, moving south-east")
        << makeFrame("T1234567", 4321, 770560496, 401234567, -777654321, 1234567, 1000, -1000, 512)
        << Home{40, -77, 100}
        << QByteArray(
               "T1234567 4321 2024-06-01 12:34:56 40.12346 -77.76543 12345.67 14.14 135 5.12 66.571 282.1 "
               "10.11\n");
    // Westward motion of 500 gives speed 5.00 and heading 270; vertical -3000 prints -30.00 and
    // height -4250 prints -42.50, so negative values keep their sign.
    QTest::newRow("southern and eastern, below sea level, falling west")
        << makeFrame("X", 7, 0, -335000000, 1512345678, -4250, -500, 0, -3000) << Home{-33.9, 151.2, 20}
        << QByteArray(
               "X 7 2000-01-01 00:00:00 -33.50000 151.23457 -42.50 5.00 270 -30.00 44.593 4.1 -0.28\n");
    // The frame sits at home's latitude and longitude and above it, so distance is 0.000, azimuth
    // 0.0 and elevation exactly 90.00; 86399 is the last second of the first day.
    QTest::newRow("straight overhead, not moving")
        << makeFrame("OVER", 1, 86399, 400000000, -770000000, 100000, 0, 0, 0) << Home{40, -77, 100}
        << QByteArray("OVER 1 2000-01-01 23:59:59 40.00000 -77.00000 1000.00 0.00 0 0.00 0.000 0.0 90.00\n");
    // The latitude is 1e-7 degree north of home and the height equals home's 100, so the derived
    // angles and distance round to zero and must print without a minus sign; 762566399 is the last
    // second of the 2024 leap day.
    QTest::newRow("a hair north at the same height: no signed zeros")
        << makeFrame("N", 2, 762566399, 400000001, -770000000, 10000, 0, 100, 0) << Home{40, -77, 100}
        << QByteArray("N 2 2024-02-29 23:59:59 40.00000 -77.00000 100.00 1.00 0 0.00 0.000 0.0 0.00\n");
    // The frame is 0.0001 degree west of due north from home, so the azimuth rounds up to 360.0
    // and must wrap to 0.0; one degree of latitude gives distance 111.195.
    QTest::newRow("azimuth just short of 360 shows 0.0")
        << makeFrame("W", 3, 0, 410000000, -770001000, 3000000, 0, 0, 0) << Home{40, -77, 100}
        << QByteArray("W 3 2000-01-01 00:00:00 41.00000 -77.00010 30000.00 0.00 0 0.00 111.195 0.0 14.52\n");
}

void TestFrame::decodeLine() {
    QFETCH(Frame, frame);
    QFETCH(Home, home);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(decodeengine::decodeLine(frame, home)), line);
}

void TestFrame::identifierKeepsFieldsApart_data() {
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("printable") << QByteArray("AZaz09-_") << QByteArray("AZaz09-_");
    QTest::newRow("blank, tab and line feed") << QByteArray("A B\tC\nD") << QByteArray("A?B?C?D");
    QTest::newRow("non-ASCII bytes") << QByteArray("\xc3\xa9t\x7f") << QByteArray("??t?");
    // The explicit length keeps the NUL and the bytes after it in the array; the field must stop
    // at the NUL.
    QTest::newRow("ends at the first NUL") << QByteArray("AB\0CD", 5) << QByteArray("AB");
    // An empty identifier still prints as one field, a single '?', so the field count does not
    // change.
    QTest::newRow("empty") << QByteArray() << QByteArray("?");
}

void TestFrame::identifierKeepsFieldsApart() {
    // Whatever a damaged frame carries, the line keeps its 13 blank-separated fields.
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, field);
    Frame f = makeFrame("", 1, 0, 0, 0, 0, 0, 0, 0);
    // At most kIdBytes bytes are copied, so longer ids are cut; the rest of f.id keeps what
    // makeFrame set for an empty id.
    std::copy(id.begin(), id.begin() + std::min<qsizetype>(id.size(), kIdBytes), f.id.begin());
    const QByteArray line = QByteArray::fromStdString(decodeengine::decodeLine(f, Home{}));
    // Splitting on single blanks yields 13 parts only if the identifier adds no blank and no empty
    // field.
    QCOMPARE(line.split(' ').size(), 13);
    QCOMPARE(line.count('\n'), 1);
    QCOMPARE(line.split(' ').first(), field);
}

void TestFrame::calendar_data() {
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("epoch") << 0u << "2000-01-01 00:00:00";
    QTest::newRow("leap day") << 762566399u << "2024-02-29 23:59:59";
    // 2100 is divisible by 100 but not by 400, so its February has 28 days and this count lands on
    // 1 March.
    QTest::newRow("2100 is not a leap year") << 3160857600u << "2100-03-01 00:00:00";
    // 4294967295, the largest uint32, is the last second the counter can hold.
    QTest::newRow("last second") << 4294967295u << "2136-02-07 06:28:15";
}

void TestFrame::calendar() {
    QFETCH(uint, seconds);
    QFETCH(QString, text);
    const CivilTime t = civilTime(seconds);
    QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                               t.second),
             text);
    // Converting the civil time back must give the same count; times outside the counter's range
    // give -1.
    QCOMPARE(secondsSince2000(t.year, t.month, t.day, t.hour, t.minute, t.second), int64_t(seconds));
    // One second before the epoch, and below it the second after the last row's time: both ends
    // just outside the range.
    QCOMPARE(secondsSince2000(1999, 12, 31, 23, 59, 59), int64_t(-1));
    QCOMPARE(secondsSince2000(2136, 2, 7, 6, 28, 16), int64_t(-1));
}

void TestFrame::fixedTextHasNoNegativeZero_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // -0.004 rounds to zero at two places; the text must be 0.00, not -0.00.
    QTest::newRow("tiny negative") << -0.004 << 2 << "0.00";
    QTest::newRow("negative zero") << -0.0 << 1 << "0.0";
    // -0.006 rounds away from zero, so here the minus sign stays.
    QTest::newRow("negative") << -0.006 << 2 << "-0.01";
    QTest::newRow("large") << 1234567.891 << 2 << "1234567.89";
    // Not a number prints as a bare 0 with no decimals.
    QTest::newRow("not a number") << std::nan("") << 2 << "0";
}

void TestFrame::fixedTextHasNoNegativeZero() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(fixedText(value, decimals)), text);
}

QTEST_GUILESS_MAIN(TestFrame)
#include "test_frame.moc"
