// The preferences file: its byte layout, the read-back corrections, short and
// damaged files, device names that are not UTF-8, and replacing the file on
// disk.

#include "app/prefs_file.h"
#include "tests/support/prefs_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {

// Names each value that readBack can check, so that a data row can say which decoded field to look
// at.
enum class Field {
    OurLat,
    MapScrollX,
    MapScrollY,
    ZoomLevel,
    InvertWheel,
    HideTooltips,
    RadiosondeType,
    DecodeMethod,
    Threshold,
    SamplesPerBit,
    AutoThreshold,
    Invert,
    UseBad,
    MaximumDistance,
    MaxAltitude,
};

// Widens every field to double, so that one "expected" column serves all of them. Booleans give 1
// or 0, and 32-bit values convert exactly; for example, unsigned 4294967295 stays 4294967295.0.
double valueOf(const PrefsValues &v, Field f) {
    switch (f) {
    case Field::OurLat:
        return v.ourLat;
    case Field::MapScrollX:
        return double(v.mapScrollX);
    case Field::MapScrollY:
        return double(v.mapScrollY);
    case Field::ZoomLevel:
        return double(v.zoomLevel);
    case Field::InvertWheel:
        return v.invertScrollWheelPolarity ? 1 : 0;
    case Field::HideTooltips:
        return v.hideTooltips ? 1 : 0;
    case Field::RadiosondeType:
        return double(v.radiosondeType);
    case Field::DecodeMethod:
        return double(v.decodeMethod);
    case Field::Threshold:
        return v.mark2Threshold;
    case Field::SamplesPerBit:
        return v.mark2SamplesPerBit;
    case Field::AutoThreshold:
        return double(v.mark2AutoThreshold);
    case Field::Invert:
        return double(v.mark2Invert);
    case Field::UseBad:
        return double(v.mark2UseBad);
    case Field::MaximumDistance:
        return v.maximumDistance;
    case Field::MaxAltitude:
        return v.maxAltitude;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

// The file stores Doubles as 8 little-endian bytes; le64(1.0), for example, is 00 00 00 00 00 00
// F0 3F.
QByteArray le64(double d) {
    QByteArray b(8, '\0');
    qToLittleEndian(d, b.data());
    return b;
}

// A set of values in which every field differs from its neighbours and from
// its default, so that a field written at the wrong place shows.
PrefsValues distinctValues(const QString &deviceName) {
    // The name is passed in so that layout can check offsets both with an empty name and with a
    // 12-byte one.
    PrefsValues v;
    v.ourLat = 51.5;
    v.ourLon = -0.125;
    v.ourHeight = 35.5;
    v.mapScrollX = 7;
    v.mapScrollY = -2;
    v.zoomLevel = 3;
    v.defaultSoundInputDevice = deviceName;
    v.invertScrollWheelPolarity = true;
    v.hideTooltips = false;
    v.radiosondeType = 2;
    v.decodeMethod = 1;
    v.mark2Threshold = 1234.5;
    v.mark2SamplesPerBit = 4.75;
    v.mark2AutoThreshold = 1;
    v.mark2Invert = 0;
    v.mark2UseBad = 1;
    v.maximumDistance = 300;
    v.maxAltitude = 35000;
    return v;
}

// Overwrites patch.size() bytes starting at offset. The file keeps its length when the patch lies
// inside it, so every later field stays where it was.
QByteArray withBytes(QByteArray file, int offset, const QByteArray &patch) {
    file.replace(offset, patch.size(), patch);
    return file;
}

} // namespace

// Lets Field and PrefsValues serve as QTest data columns.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(PrefsValues)

// Lets a failed comparison show both sets of values.
char *toString(const PrefsValues &v) {
    const QString text =
        QStringLiteral("lat %1 lon %2 h %3 scroll %4,%5 zoom %6 device \"%7\" wheel %8 hide %9")
            .arg(v.ourLat)
            .arg(v.ourLon)
            .arg(v.ourHeight)
            .arg(v.mapScrollX)
            .arg(v.mapScrollY)
            .arg(v.zoomLevel)
            .arg(v.defaultSoundInputDevice)
            .arg(v.invertScrollWheelPolarity)
            .arg(v.hideTooltips) +
        QStringLiteral(" type %1 method %2 thr %3 spb %4 flags %5,%6,%7 dist %8 alt %9")
            .arg(v.radiosondeType)
            .arg(v.decodeMethod)
            .arg(v.mark2Threshold)
            .arg(v.mark2SamplesPerBit)
            .arg(v.mark2AutoThreshold)
            .arg(v.mark2Invert)
            .arg(v.mark2UseBad)
            .arg(v.maximumDistance)
            .arg(v.maxAltitude);
    return qstrdup(qPrintable(text));
}

class TestPrefsFile : public QObject {
    Q_OBJECT

private slots:
    void defaultsEncodeToFixture();
    void layout_data();
    void layout();
    void roundTrip();
    void readBack_data();
    void readBack();
    void shortFile_data();
    void shortFile();
    void leadingBlockIgnored();
    void longDeviceName_data();
    void longDeviceName();
    void nameBytesKept_data();
    void nameBytesKept();
    void staleNameBytesIgnored();
    void diskWriteAndRead();
    void failedWriteKeepsOldFile();
    void unwritableFolder();
};

// With an empty name the file is 400 leading bytes, 91 bytes of fields (offsets 400 to 490, with
// the length byte at 436) and a trailing block of 40000, which makes 40491. The defaults must also
// decode back unchanged.
void TestPrefsFile::defaultsEncodeToFixture() {
    const QByteArray file = prefs_file::encode(PrefsValues::noFileDefaults());
    QCOMPARE(file.size(), 40491);
    QCOMPARE(file.toHex(), fixture::defaultFile().toHex());
    QCOMPARE(prefs_file::decode(file), PrefsValues::noFileDefaults());
}

// Each row gives one field's offset and expected bytes. Rows are made twice, for a name of 0 bytes
// and for one of 12.
void TestPrefsFile::layout_data() {
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    struct Row {
        const char *field;
        int offsetWithoutName; // offset with a 0-byte name; later fields move by n
        bool movesWithName;
        QByteArray bytes;
    };
    // "USB Audio 12" is plain ASCII, so 12 characters are 12 bytes; the QCOMPARE guards that
    // assumption.
    const QString twelve = QStringLiteral("USB Audio 12"); // 12 bytes of UTF-8
    QCOMPARE(twelve.toUtf8().size(), 12);
    for (const QString &name : {QString(), twelve}) {
        const int n = int(name.toUtf8().size());
        // Fields up to the length byte at 436 sit at fixed offsets. The n name bytes follow that
        // byte, so every later field moves by n; with n=12, for example, the invert-wheel byte
        // goes from 437 to 449.
        const Row rows[] = {
            {"leading block", 0, false, QByteArray(400, '\0')},
            {"home latitude", 400, false, le64(51.5)},
            {"home longitude", 408, false, le64(-0.125)},
            {"home altitude", 416, false, le64(35.5)},
            {"map scroll X", 424, false, QByteArray::fromHex("07000000")},
            {"map scroll Y low 32 bits", 428, false, QByteArray::fromHex("feffffff")},
            {"zoom level", 432, false, QByteArray::fromHex("03000000")},
            {"device name", 436, false, char(n) + name.toUtf8()},
            {"invert wheel", 437, true, QByteArray::fromHex("01")},
            {"hide hover help", 438, true, QByteArray::fromHex("00")},
            {"radiosonde type", 439, true, QByteArray::fromHex("02000000")},
            {"decode method", 443, true, QByteArray::fromHex("01000000")},
            {"threshold", 447, true, le64(1234.5)},
            {"samples per bit", 455, true, le64(4.75)},
            {"automatic threshold", 463, true, QByteArray::fromHex("01000000")},
            {"invert signal", 467, true, QByteArray::fromHex("00000000")},
            {"use bad packets", 471, true, QByteArray::fromHex("01000000")},
            {"maximum distance", 475, true, le64(300)},
            {"maximum altitude", 483, true, le64(35000)},
            {"trailing block", 491, true, QByteArray(40000, '\0')},
        };
        for (const Row &r : rows) {
            const int offset = r.offsetWithoutName + (r.movesWithName ? n : 0);
            QTest::addRow("n=%d %s at %d", n, r.field, offset) << name << offset << r.bytes;
        }
    }
}

// The file is 40491 bytes plus the name's UTF-8 length. Bytes are compared as hex, so a mismatch
// shows exactly which bytes differ.
void TestPrefsFile::layout() {
    QFETCH(QString, deviceName);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    const QByteArray file = prefs_file::encode(distinctValues(deviceName));
    QCOMPARE(file.size(), 40491 + deviceName.toUtf8().size());
    QCOMPARE(file.mid(offset, expected.size()).toHex(), expected.toHex());
}

// hideTooltips is set to true here because distinctValues leaves it false, and the name mixes
// ASCII with 2-byte and 4-byte UTF-8 characters.
void TestPrefsFile::roundTrip() {
    // Every value comes back, except map scroll Y, whose -2 widens unsigned.
    PrefsValues v = distinctValues(QStringLiteral("Mikrofon (Ü) 🎙"));
    v.hideTooltips = true;
    PrefsValues expected = v;
    // -2 is written as FE FF FF FF and read back unsigned, which gives 2^32 - 2 = 4294967294.
    expected.mapScrollY = 4294967294;
    QCOMPARE(prefs_file::decode(prefs_file::encode(v)), expected);
}

// Offsets are those of the default fixture, whose name is empty. Each row patches one field and
// states the value the decoder should produce.
void TestPrefsFile::readBack_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Field>("field");
    QTest::addColumn<double>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QByteArray ffff = QByteArray::fromHex("ffffffff");

    // Corrections of the four Doubles; NaN is neither 0 nor below it.
    QTest::newRow("threshold 0 -> 3000") << 447 << le64(0) << Field::Threshold << 3000.0;
    QTest::newRow("threshold -0 -> 3000") << 447 << le64(-0.0) << Field::Threshold << 3000.0;
    // The threshold is replaced only when it is 0, unlike the other three Doubles, where any value
    // at or below 0 is replaced.
    QTest::newRow("threshold -1 kept") << 447 << le64(-1) << Field::Threshold << -1.0;
    QTest::newRow("threshold NaN kept") << 447 << le64(nan) << Field::Threshold << nan;
    QTest::newRow("samples per bit 0 -> 5") << 455 << le64(0) << Field::SamplesPerBit << 5.0;
    QTest::newRow("samples per bit -2 -> 5") << 455 << le64(-2) << Field::SamplesPerBit << 5.0;
    QTest::newRow("samples per bit 4.95 kept") << 455 << le64(4.95) << Field::SamplesPerBit << 4.95;
    QTest::newRow("samples per bit NaN kept") << 455 << le64(nan) << Field::SamplesPerBit << nan;
    QTest::newRow("distance 0 -> 250") << 475 << le64(0) << Field::MaximumDistance << 250.0;
    QTest::newRow("distance -10 -> 250") << 475 << le64(-10) << Field::MaximumDistance << 250.0;
    QTest::newRow("distance 12.5 kept") << 475 << le64(12.5) << Field::MaximumDistance << 12.5;
    QTest::newRow("distance NaN kept") << 475 << le64(nan) << Field::MaximumDistance << nan;
    QTest::newRow("altitude 0 -> 40000") << 483 << le64(0) << Field::MaxAltitude << 40000.0;
    QTest::newRow("altitude -1 -> 40000") << 483 << le64(-1) << Field::MaxAltitude << 40000.0;
    QTest::newRow("altitude 1e6 kept") << 483 << le64(1e6) << Field::MaxAltitude << 1e6;
    QTest::newRow("altitude NaN kept") << 483 << le64(nan) << Field::MaxAltitude << nan;
    // Doubles other than these four are taken as stored, whatever they hold.
    QTest::newRow("latitude 0 kept") << 400 << le64(0) << Field::OurLat << 0.0;
    // NaN rows are checked with std::isnan in readBack, because NaN never compares equal to
    // itself.
    QTest::newRow("latitude NaN kept") << 400 << le64(nan) << Field::OurLat << nan;

    // Widening of FF FF FF FF: unsigned in the three map values, signed in the flags.
    QTest::newRow("map scroll X unsigned") << 424 << ffff << Field::MapScrollX << 4294967295.0;
    QTest::newRow("map scroll Y unsigned") << 428 << ffff << Field::MapScrollY << 4294967295.0;
    QTest::newRow("zoom level unsigned") << 432 << ffff << Field::ZoomLevel << 4294967295.0;
    QTest::newRow("automatic threshold signed") << 463 << ffff << Field::AutoThreshold << -1.0;
    QTest::newRow("invert signal signed") << 467 << ffff << Field::Invert << -1.0;
    QTest::newRow("use bad packets signed") << 471 << ffff << Field::UseBad << -1.0;
    // The flags are not forced to 0 or 1; a stored 2 reads as 2.
    QTest::newRow("flag 2 kept") << 471 << QByteArray::fromHex("02000000") << Field::UseBad << 2.0;

    // The two pop-up rows: valid rows kept, anything else selects row 0.
    QTest::newRow("type 3 kept") << 439 << QByteArray::fromHex("03000000") << Field::RadiosondeType << 3.0;
    // Type 3 is the highest kept and method 2 the highest kept. FF FF FF FF is out of range
    // whether it is read unsigned (type) or signed (method), and gives row 0.
    QTest::newRow("type 4 -> 0") << 439 << QByteArray::fromHex("04000000") << Field::RadiosondeType << 0.0;
    QTest::newRow("type FFFFFFFF (4294967295) -> 0") << 439 << ffff << Field::RadiosondeType << 0.0;
    QTest::newRow("method 2 kept") << 443 << QByteArray::fromHex("02000000") << Field::DecodeMethod << 2.0;
    QTest::newRow("method 3 -> 0") << 443 << QByteArray::fromHex("03000000") << Field::DecodeMethod << 0.0;
    QTest::newRow("method FFFFFFFF (-1) -> 0") << 443 << ffff << Field::DecodeMethod << 0.0;

    // A Boolean is True for any byte but 0.
    QTest::newRow("invert wheel byte 01") << 437 << QByteArray::fromHex("01") << Field::InvertWheel << 1.0;
    QTest::newRow("hide hover help byte 02")
        << 438 << QByteArray::fromHex("02") << Field::HideTooltips << 1.0;
    QTest::newRow("hide hover help byte FF")
        << 438 << QByteArray::fromHex("ff") << Field::HideTooltips << 1.0;
}

void TestPrefsFile::readBack() {
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(Field, field);
    QFETCH(double, expected);

    // Only the patched bytes differ from the defaults, so any other field that changes would show
    // as a failure in roundTrip or defaultsEncodeToFixture.
    const PrefsValues v = prefs_file::decode(withBytes(fixture::defaultFile(), offset, stored));
    const double got = valueOf(v, field);
    if (std::isnan(expected))
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
    else
        QCOMPARE(got, expected);
}

// The file is cut at a given length. These rows show that the decoder keeps what it read up to the
// last complete field that it takes, and leaves everything after at the defaults.
void TestPrefsFile::shortFile_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<PrefsValues>("expected");

    // A file with a 12-byte device name and values that all differ from the defaults.
    const PrefsValues full = distinctValues(QStringLiteral("USB Audio 12"));
    PrefsValues fullRead = full;
    fullRead.mapScrollY = 4294967294;
    const PrefsValues defaults = PrefsValues::noFileDefaults();

    PrefsValues upToLat = defaults;
    upToLat.ourLat = full.ourLat;
    PrefsValues upToZoom = upToLat;
    upToZoom.ourLon = full.ourLon;
    upToZoom.ourHeight = full.ourHeight;
    upToZoom.mapScrollX = full.mapScrollX;
    // Taken from fullRead, because map scroll Y is read back unsigned even in a short file.
    upToZoom.mapScrollY = fullRead.mapScrollY;
    upToZoom.zoomLevel = full.zoomLevel;
    PrefsValues upToMethod = upToZoom;
    upToMethod.defaultSoundInputDevice = full.defaultSoundInputDevice;
    upToMethod.invertScrollWheelPolarity = full.invertScrollWheelPolarity;
    upToMethod.hideTooltips = full.hideTooltips;
    upToMethod.radiosondeType = full.radiosondeType;
    upToMethod.decodeMethod = full.decodeMethod;
    PrefsValues upToUseBad = upToMethod;
    upToUseBad.mark2Threshold = full.mark2Threshold;
    upToUseBad.mark2SamplesPerBit = full.mark2SamplesPerBit;
    upToUseBad.mark2AutoThreshold = full.mark2AutoThreshold;
    upToUseBad.mark2Invert = full.mark2Invert;
    upToUseBad.mark2UseBad = full.mark2UseBad;
    PrefsValues upToDistance = upToUseBad;
    upToDistance.maximumDistance = full.maximumDistance;

    QTest::newRow("empty") << 0 << defaults;
    QTest::newRow("inside the leading block") << 399 << defaults;
    QTest::newRow("half of the latitude") << 404 << defaults;
    QTest::newRow("after the latitude") << 408 << upToLat;
    QTest::newRow("after the zoom level") << 436 << upToZoom;
    // With a 12-byte name, the name runs from 437 to 448, so a file of 437 or 443 bytes holds the
    // length byte but not the whole name, and the name stays at its default.
    QTest::newRow("after the name's length byte") << 437 << upToZoom;
    QTest::newRow("inside the device name") << 443 << upToZoom;
    // Invert wheel at 449, hide at 450, type at 451 and method at 455 to 458, so 459 bytes end
    // just after the method.
    QTest::newRow("after the decode method") << 459 << upToMethod;
    QTest::newRow("inside the threshold") << 462 << upToMethod;
    // Threshold at 459, samples per bit at 467, then three 4-byte flags at 475, 479 and 483, so
    // 487 ends after use bad packets.
    QTest::newRow("after use bad packets") << 487 << upToUseBad;
    // Distance occupies 487 to 494 and altitude 495 to 502, so 500 cuts the altitude and 503
    // completes it.
    QTest::newRow("inside the maximum altitude") << 500 << upToDistance;
    QTest::newRow("right after the maximum altitude") << 503 << fullRead;
    QTest::newRow("inside the trailing block") << 600 << fullRead;
    QTest::newRow("whole file") << 40503 << fullRead;
}

void TestPrefsFile::shortFile() {
    QFETCH(int, length);
    QFETCH(PrefsValues, expected);

    const QByteArray file = prefs_file::encode(distinctValues(QStringLiteral("USB Audio 12")));
    QCOMPARE(file.size(), 40503);
    QCOMPARE(prefs_file::decode(file.left(length)), expected);
}

// The first 400 bytes are filled with AB; decoding must still give the defaults, so nothing is
// read from that block.
void TestPrefsFile::leadingBlockIgnored() {
    QByteArray file = fixture::defaultFile();
    file.replace(0, 400, QByteArray(400, char(0xAB)));
    QCOMPARE(prefs_file::decode(file), PrefsValues::noFileDefaults());
}

// One length byte caps the name at 255 bytes, and the cut falls on a character boundary. For
// example, 254 'a' plus é makes 256 bytes; é does not fit, so 254 are stored. 251 'a' plus a
// 4-byte character is exactly 255, so only the trailing x is dropped.
void TestPrefsFile::longDeviceName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("storedBytes");

    const QString a253(253, QLatin1Char('a'));
    QTest::newRow("255 bytes fit") << QString(255, QLatin1Char('a')) << 255;
    QTest::newRow("256 ASCII bytes cut to 255") << QString(256, QLatin1Char('a')) << 255;
    QTest::newRow("2-byte character across the limit")
        << QString(254, QLatin1Char('a')) + QStringLiteral("é") << 254;
    QTest::newRow("3-byte character across the limit") << a253 + QStringLiteral("€") << 253;
    QTest::newRow("4-byte character across the limit") << a253.left(252) + QStringLiteral("🎙") << 252;
    QTest::newRow("4-byte character ending at 255") << a253.left(251) + QStringLiteral("🎙x") << 255;
}

void TestPrefsFile::longDeviceName() {
    QFETCH(QString, name);
    QFETCH(int, storedBytes);

    PrefsValues v = PrefsValues::noFileDefaults();
    v.defaultSoundInputDevice = name;
    const QByteArray file = prefs_file::encode(v);
    // The length byte is read as unsigned, so 255 does not show as -1.
    QCOMPARE(int(static_cast<unsigned char>(file.at(436))), storedBytes);
    QCOMPARE(file.size(), 40491 + storedBytes);
    const QString back = prefs_file::decode(file).defaultSoundInputDevice;
    // The name read back must be a prefix of the one given, with no half character turned into a
    // replacement mark.
    QVERIFY(name.startsWith(back));
    QCOMPARE(back.toUtf8().size(), storedBytes);
    QVERIFY(!back.contains(QChar::ReplacementCharacter));
}

// A stored name whose bytes are not UTF-8 shows as well as it can and is
// written back byte for byte, so the file neither changes nor grows.
void TestPrefsFile::nameBytesKept_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");

    // Each row counts the replacement characters expected in the shown name; for example, C0 AF
    // gives two and ED A0 80 gives three.
    const QString replacement(1, QChar::ReplacementCharacter);
    QTest::newRow("86 bytes E9") << QByteArray(86, char(0xE9)) << replacement.repeated(86);
    QTest::newRow("Latin-1 among ASCII") << QByteArray("Mikrofon (\xDC)") << "Mikrofon (" + replacement + ")";
    QTest::newRow("character cut at the end")
        << QByteArray("Mic \xE2\x82") << "Mic " + replacement.repeated(2);
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << replacement.repeated(2);
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << replacement.repeated(3);
    QTest::newRow("255 continuation bytes") << QByteArray(255, char(0x80)) << replacement.repeated(255);
    QTest::newRow("valid UTF-8 needs no bytes") << QByteArray("Mikrofon (\xC3\x9C)") << "Mikrofon (Ü)";
}

void TestPrefsFile::nameBytesKept() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);

    QByteArray file = fixture::defaultFile();
    // Replaces the fixture's single zero length byte with a length byte plus the stored bytes, so
    // the file grows by stored.size().
    file.replace(436, 1, char(stored.size()) + stored);
    const PrefsValues v = prefs_file::decode(file);
    QCOMPARE(v.defaultSoundInputDevice, shown);
    // The shown name re-encodes to the stored bytes only when those bytes were valid UTF-8. Only
    // in the other case must the raw bytes be kept beside the name.
    const bool valid = shown.toUtf8() == stored;
    QCOMPARE(v.defaultSoundInputDeviceBytes, valid ? QByteArray() : stored);
    // Encoding the decoded values must give back the patched file byte for byte.
    QCOMPARE(prefs_file::encode(v).toHex(), file.toHex());
}

// Bytes that no longer read as the name belong to an earlier name: the
// current name is written as UTF-8. Long bytes are cut at the length byte.
void TestPrefsFile::staleNameBytesIgnored() {
    PrefsValues v = PrefsValues::noFileDefaults();
    v.defaultSoundInputDevice = QStringLiteral("USB Audio");
    v.defaultSoundInputDeviceBytes = QByteArray(3, char(0xE9));
    // E9 E9 E9 does not decode to "USB Audio", so the name is written as UTF-8 after the length
    // byte 09.
    QCOMPARE(prefs_file::encode(v).mid(436, 10), QByteArray("\x09USB Audio"));

    // Here the name is decoded from the bytes themselves, so the bytes are written, cut to 255
    // behind a length byte of 255.
    v.defaultSoundInputDeviceBytes = QByteArray(300, char(0xE9));
    v.defaultSoundInputDevice = QString::fromUtf8(v.defaultSoundInputDeviceBytes);
    QCOMPARE(prefs_file::encode(v).mid(436, 256), char(255) + QByteArray(255, char(0xE9)));
    v.defaultSoundInputDeviceBytes = QByteArray(300, char(0x80));
    v.defaultSoundInputDevice = QString::fromUtf8(v.defaultSoundInputDeviceBytes);
    // With 300 bytes of 80, the expected cut is 252 bytes behind a length byte of 252.
    QCOMPARE(prefs_file::encode(v).mid(436, 253), char(252) + QByteArray(252, char(0x80)));
}

void TestPrefsFile::diskWriteAndRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folders "config" and "deeper" do not exist yet, so the write below must create them.
    const QString path = dir.filePath(QStringLiteral("config/deeper/RarazIrara Prefs"));

    QVERIFY(!prefs_file::readFile(path).has_value());
    QVERIFY(prefs_file::writeFile(path, fixture::defaultFile()));
    // readFile gives back the first 746 bytes of the file on disk.
    QCOMPARE(prefs_file::readFile(path)->toHex(), fixture::defaultFile().left(746).toHex());

    // Writing again replaces the whole file; a shorter file leaves nothing behind.
    const QByteArray shorter = prefs_file::encode(PrefsValues{});
    QVERIFY(prefs_file::writeFile(path, shorter));
    QCOMPARE(QFileInfo(path).size(), shorter.size());

    // A folder standing where the file should be reads as a missing file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(!prefs_file::readFile(dir.filePath(QStringLiteral("folder"))).has_value());
}

void TestPrefsFile::failedWriteKeepsOldFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("RarazIrara Prefs"));
    PrefsValues old = PrefsValues::noFileDefaults();
    old.defaultSoundInputDevice = QStringLiteral("old device");
    const QByteArray oldBytes = prefs_file::encode(old);
    QVERIFY(prefs_file::writeFile(path, oldBytes));

    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    // The current limit is saved, so that it can be restored exactly as it was.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. Ignoring it turns
    // the overflow into a failed write instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes is far below the encoded file of 40491 bytes, so the write must stop part-way.
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = prefs_file::writeFile(path, prefs_file::encode(PrefsValues::noFileDefaults()));
    // The limit and the handler are restored before any check, because a failing QVERIFY returns
    // from the function and would otherwise leave them in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The failed write must be reported, and the old file must still hold exactly its old bytes.
    QVERIFY(!written);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().toHex(), oldBytes.toHex());
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A plain file stands where the folder of the target path should be, so the folder cannot be
// created and writeFile must return false.
void TestPrefsFile::unwritableFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!prefs_file::writeFile(dir.filePath(QStringLiteral("not-a-folder/RarazIrara Prefs")),
                                   fixture::defaultFile()));
}

// None of these tests opens a window, so a non-GUI main suffices.
QTEST_GUILESS_MAIN(TestPrefsFile)
#include "test_prefs_file.moc"
