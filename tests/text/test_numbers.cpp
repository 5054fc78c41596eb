// The number rules: the text scan, the integer conversion, the general text
// form, the format patterns and the date and time texts.
#include "text/datetime.h"
#include "text/numbers.h"

#include <QtTest>
#include <cmath>
#include <limits>

// Qt's test runner calls each slot whose name ends in _data before its partner, then runs the
// partner once per row, and QFETCH reads that row's columns by name.
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    // Reuses the scan table so that the QByteArray overload of textToDouble is held to the same
    // results as the QStringView one; both feed the same scanNumber and differ only in how a
    // character is fetched.
    void scanBytesMatchesText_data() { scan_data(); }
    void scanBytesMatchesText();
    void scanOutOfRange_data();
    void scanOutOfRange();
    void scanKeepsSignOfZero();

    void toInteger_data();
    void toInteger();
    void textToIntegerTruncates_data();
    void textToIntegerTruncates();

    void generalForm_data();
    void generalForm();
    void generalFormRoundTrips_data();
    void generalFormRoundTrips();
    void integerForm();

    void pattern_data();
    void pattern();

    void dateTimeTexts_data();
    void dateTimeTexts();
};

// The rows follow the hand-written grammar in scanNumber: an optional sign, digits, an optional
// point with digits, then an exponent only if a digit follows the 'e' and its sign. The scan stops
// at the first character outside that grammar and skips nothing in front, so " 5" gives 0.
void TestNumbers::scan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "123" << 123.0;
    QTest::newRow("plus sign") << "+42" << 42.0;
    QTest::newRow("minus sign") << "-77.25" << -77.25;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("minus leading point") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    // "." and "+." have no digit on either side of the point, so intDigits and fracDigits are both
    // 0 and the scan returns 0.0 before from_chars is reached.
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign then point") << "+." << 0.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("capital exponent") << "2E2" << 200.0;
    QTest::newRow("signed exponent") << "25e-1" << 2.5;
    QTest::newRow("plus exponent") << "3e+2" << 300.0;
    QTest::newRow("exponent after trailing point") << "5.e1" << 50.0;
    // With no digit after 'e' (or after 'e+'), the exponent is left out of the buffer, so "12e" is
    // read as "12" and the 'e' ends the number.
    QTest::newRow("e without digits") << "12e" << 12.0;
    QTest::newRow("e sign without digits") << "12e+" << 12.0;
    QTest::newRow("e then letters") << "7ex" << 7.0;
    QTest::newRow("trailing junk") << "45.5abc" << 45.5;
    QTest::newRow("trailing blank") << "3 4" << 3.0;
    QTest::newRow("carriage return after") << "12.75\r" << 12.75;
    // Only one fraction is read; the second '.' ends the scan, so the buffer holds "1.2".
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("leading blank") << " 5" << 0.0;
    QTest::newRow("leading tab") << "\t5" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Words such as inf and nan begin with a letter, so the scan finds no digit and returns 0.0;
    // from_chars never sees them.
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("Infinity") << "Infinity" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("minus nan") << "-nan" << 0.0;
    // The scan takes the "0" and stops at 'x', so a hex prefix gives 0 rather than sixteen.
    QTest::newRow("hex stops after 0") << "0x10" << 0.0;
    QTest::newRow("hex digits") << "0x1A" << 0.0;
    QTest::newRow("double sign") << "+-3" << 0.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("comma is not a point") << "3,5" << 3.0;
    // U+0663 is above 127, so the QStringView accessor maps it to '\0'. In the byte test its UTF-8
    // bytes are negative chars, which are not in '0'..'9' either.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << 0.0;
    // The digits pass through from_chars, so each result is the nearest double: the long mantissa
    // rounds to 3.141592653589793, and the extremes reach the smallest subnormal and the largest
    // double exactly.
    QTest::newRow("correct rounding") << "0.1" << 0.1;
    QTest::newRow("long mantissa") << "3.14159265358979323846264338327950288" << 3.141592653589793;
    QTest::newRow("smallest subnormal") << "5e-324" << 5e-324;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
}

void TestNumbers::scan() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(textToDouble(text), expected);
}

void TestNumbers::scanBytesMatchesText() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(textToDouble(text.toUtf8()), expected);
}

// When from_chars reports result_out_of_range, the scanner sets infinity or zero from the decimal
// position of the first significant digit. Traced for "0.000001e-320": fracLeadingZeros is 5, so
// the magnitude is -320 - 5 - 1 = -326, which is negative and gives 0. For 400 nines, the
// magnitude is 399, which gives infinity.
void TestNumbers::scanOutOfRange_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("1e999") << "1e999" << inf;
    QTest::newRow("-1e999") << "-1e999" << -inf;
    // The exponent stops growing at about 1e9, so 25 exponent digits cannot overflow the long
    // long, and the magnitude stays positive.
    QTest::newRow("huge exponent digits") << "1e99999999999999999999999" << inf;
    QTest::newRow("many integer digits") << QString(400, u'9') << inf;
    QTest::newRow("tiny") << "1e-999" << 0.0;
    QTest::newRow("tiny negative") << "-1e-999" << -0.0;
    QTest::newRow("leading fraction zeros then exponent") << "0.000001e-320" << 0.0;
    // 0.0001e310 is 1e306, which is inside the double range, so from_chars returns it and the
    // out-of-range path is not used.
    QTest::newRow("fraction zeros lifted by exponent") << "0.0001e310" << 1e306;
    // Zero is never out of range, whatever its exponent, so from_chars returns 0 without the
    // overflow fallback.
    QTest::newRow("zero with huge exponent") << "0e999" << 0.0;
}

void TestNumbers::scanOutOfRange() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(textToDouble(text), expected);
}

// -0.0 == 0.0 holds under IEEE comparison, so only signbit can show that the "-" in the buffer
// reached the result.
void TestNumbers::scanKeepsSignOfZero() {
    QVERIFY(std::signbit(textToDouble(u"-0")));
    QVERIFY(!std::signbit(textToDouble(u"0")));
}

// doubleToInteger truncates toward zero with a plain cast, returns 0 for NaN, clamps at or above
// 2^63 to the maximum and below -2^63 to the minimum. -2^63 itself is not clamped: v < -limit is
// false, and the cast gives the minimum exactly.
void TestNumbers::toInteger_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();

    QTest::newRow("positive fraction") << 123.9 << qint64(123);
    QTest::newRow("negative fraction") << -5.5 << qint64(-5);
    QTest::newRow("just below zero") << -0.7 << qint64(0);
    QTest::newRow("NaN") << std::nan("") << qint64(0);
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << max;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << min;
    QTest::newRow("2^63") << 9223372036854775808.0 << max;
    QTest::newRow("1e300") << 1e300 << max;
    QTest::newRow("-2^63") << -9223372036854775808.0 << min;
    QTest::newRow("-1e300") << -1e300 << min;
    // Doubles just below 2^63 lie 1024 apart, so 2^63 - 1024 is the largest value that takes the
    // cast path, and it converts exactly.
    QTest::newRow("largest below 2^63") << 9223372036854774784.0 << qint64(9223372036854774784LL);
}

void TestNumbers::toInteger() {
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(doubleToInteger(value), expected);
}

// textToInteger is textToDouble followed by doubleToInteger. For example, "-99999999999999999999"
// scans to about -1e20, which is a valid double but lies below -2^63, so the result is clamped to
// the minimum.
void TestNumbers::textToIntegerTruncates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("123.9") << "123.9" << qint64(123);
    QTest::newRow("-5.5") << "-5.5" << qint64(-5);
    QTest::newRow("letters") << "ABC" << qint64(0);
    QTest::newRow("exponent") << "1e3" << qint64(1000);
    QTest::newRow("saturates") << "1e999" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates negative") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
}

void TestNumbers::textToIntegerTruncates() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(textToInteger(text), expected);
}

// doubleToText works from the shortest digits (count k) and the point n. For 1e21, the digits are
// "1" and n is 22, which is above 21, so it takes the exponent form "1e+21". For 1e-6, n is -5,
// which lies within -6 < n <= 0, so it prints as "0.000001". For 1e-7, n is -6, so it falls to
// "1e-7".
void TestNumbers::generalForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("40") << 40.0 << "40";
    QTest::newRow("40.5") << 40.5 << "40.5";
    QTest::newRow("-77.25") << -77.25 << "-77.25";
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("below 1e21 stays plain") << 1e20 << "100000000000000000000";
    QTest::newRow("100000") << 100000.0 << "100000";
    QTest::newRow("35000") << 35000.0 << "35000";
    QTest::newRow("zero") << 0.0 << "0";
    // -0.0 == 0 is true, so the early return prints "0" without a sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("1.23e27") << 1.23e27 << "1.23e+27";
    QTest::newRow("shortest of 0.1+0.2") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("largest") << 1.7976931348623157e308 << "1.7976931348623157e+308";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-inf";
    QTest::newRow("NaN") << std::nan("") << "nan";
}

void TestNumbers::generalForm() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(doubleToText(value), expected);
}

// Each value must survive doubleToText then textToDouble unchanged. This relies on shortest digits
// on the way out and correctly rounded from_chars on the way back. The subnormal leaves as
// "5e-324" (digits "5", n = -323).
void TestNumbers::generalFormRoundTrips_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("latitude") << 51.123456789012;
    QTest::newRow("negative longitude") << -0.98765432109876;
    QTest::newRow("subnormal") << 4.9406564584124654e-324;
    QTest::newRow("large") << 123456789012345678.0;
    QTest::newRow("third") << 1.0 / 3.0;
}

void TestNumbers::generalFormRoundTrips() {
    QFETCH(double, value);
    QCOMPARE(textToDouble(doubleToText(value)), value);
}

// The extremes include the minimum, whose magnitude has no positive int64 counterpart.
void TestNumbers::integerForm() {
    QCOMPARE(integerToText(0), QStringLiteral("0"));
    QCOMPARE(integerToText(-42), QStringLiteral("-42"));
    QCOMPARE(integerToText(std::numeric_limits<int64_t>::min()), QStringLiteral("-9223372036854775808"));
    QCOMPARE(integerToText(std::numeric_limits<int64_t>::max()), QStringLiteral("9223372036854775807"));
}

// In formatNumber, a leading '-' is skipped. A '0' before the point raises minInt, a '0' after it
// raises both minFrac and maxFrac, and a '#' after it raises only maxFrac. So "-#.0#" gives minInt
// 0, minFrac 1 and maxFrac 2. For 4.8781, the fraction "8781" is cut at two places, and the next
// digit '8' rounds it up to "88".
void TestNumbers::pattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("-#.0# zero") << "-#.0#" << 0.0 << ".0";
    QTest::newRow("-#.0# half") << "-#.0#" << 0.5 << ".5";
    QTest::newRow("-#.0# 5000") << "-#.0#" << 5000.0 << "5000.0";
    QTest::newRow("-#.0# -60") << "-#.0#" << -60.0 << "-60.0";
    QTest::newRow("-#.0# rounds 4.8781") << "-#.0#" << 4.8781 << "4.88";
    // The fraction of -0.001 is "001"; it is cut to "00" with no round-up, then trimmed to "0".
    // Because the result is zero, no '-' is written.
    QTest::newRow("-#.0# tiny negative carries no sign") << "-#.0#" << -0.001 << ".0";
    QTest::newRow("-#.0# -0") << "-#.0#" << -0.0 << ".0";
    QTest::newRow("-#.0# half away from zero") << "-#.0#" << -2.345 << "-2.35";
    QTest::newRow("###.00 0.17") << "###.00" << 0.17 << ".17";
    QTest::newRow("###.00 12.5") << "###.00" << 12.5 << "12.50";
    QTest::newRow("###.00 100") << "###.00" << 100.0 << "100.00";
    QTest::newRow("###.00 more digits than places") << "###.00" << 12345.678 << "12345.68";
    // "999" is cut to "99" and rounds up. The carry runs through "9999" to give "10000", and the
    // last two digits become the fraction, giving "100.00".
    QTest::newRow("###.00 carry into integer") << "###.00" << 99.999 << "100.00";
    // Rounding uses the shortest digits "1005", so it sees the '5' and rounds up, even though the
    // binary value lies slightly below 1.005.
    QTest::newRow("###.00 1.005 rounds up") << "###.00" << 1.005 << "1.01";
    QTest::newRow("###.00 25") << "###.00" << 25.0 << "25.00";
    QTest::newRow("###.00 negative keeps sign") << "###.00" << -3.5 << "-3.50";
    QTest::newRow("#.0 10") << "#.0" << 10.0 << "10.0";
    QTest::newRow("#.0 rounds half up") << "#.0" << 0.25 << ".3";
    QTest::newRow("#.0 large") << "#.0" << 1e22 << "10000000000000000000000.0";
    // "#" allows no decimals, so the fraction "5" rounds "2" up to "3". For zero, the integer part
    // and the fraction are both empty, so the text is "".
    QTest::newRow("# rounds") << "#" << 2.5 << "3";
    QTest::newRow("# tick count") << "#" << 123456789.0 << "123456789";
    QTest::newRow("# zero is empty") << "#" << 0.0 << "";
    QTest::newRow("00 7") << "00" << 7.0 << "07";
    QTest::newRow("00 23") << "00" << 23.0 << "23";
    QTest::newRow("00 0") << "00" << 0.0 << "00";
    QTest::newRow("00 rounds 59.6") << "00" << 59.6 << "60";
    // 0.004 has the fraction "004". The third digit, '4', does not round up, so minFrac keeps
    // "00"; the leading zero of the integer part is dropped.
    QTest::newRow("small below places") << "#.00" << 0.004 << ".00";
    QTest::newRow("NaN") << "#.0" << std::nan("") << "nan";
}

void TestNumbers::pattern() {
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, pattern), expected);
}

// Each second count is floored, read as UTC and printed in the C locale. So 1700000000.9 shows the
// second 1700000000, and -0.5 floors to -1, the last second of 1969. Values that are not finite
// give an invalid QDateTime, so all four texts come back empty.
void TestNumbers::dateTimeTexts_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("shortTime");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("longTime");

    QTest::newRow("epoch") << 0.0 << "1 Jan 1970"
                           << "00:00:00"
                           << "Thursday, 1 January 1970"
                           << "00:00:00 UTC";
    QTest::newRow("fraction rounds down") << 1700000000.9 << "14 Nov 2023"
                                          << "22:13:20"
                                          << "Tuesday, 14 November 2023"
                                          << "22:13:20 UTC";
    QTest::newRow("before the epoch") << -0.5 << "31 Dec 1969"
                                      << "23:59:59"
                                      << "Wednesday, 31 December 1969"
                                      << "23:59:59 UTC";
    QTest::newRow("NaN") << std::nan("") << ""
                         << ""
                         << ""
                         << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << ""
                              << ""
                              << ""
                              << "";
}

void TestNumbers::dateTimeTexts() {
    QFETCH(double, seconds);
    QFETCH(QString, shortDate);
    QFETCH(QString, shortTime);
    QFETCH(QString, longDate);
    QFETCH(QString, longTime);
    QCOMPARE(shortDateText(seconds), shortDate);
    QCOMPARE(shortTimeText(seconds), shortTime);
    QCOMPARE(longDateText(seconds), longDate);
    QCOMPARE(longTimeText(seconds), longTime);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
