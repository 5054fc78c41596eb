// The toolkit's shared helpers: the measuring picture, the resolution scale
// factor and the date names.
#include "draw/qt_drawing.h"
#include "graph/gt_general_purpose.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>
#include <optional>

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name without the suffix reads with QFETCH.
class TestGTGeneralPurpose : public QObject {
    Q_OBJECT

private slots:
    void measuringPicture_data();
    void measuringPicture();

    void scaleFactor_data();
    void scaleFactor();
    void resetDateNames();
};

void TestGTGeneralPurpose::measuringPicture_data() {
    QTest::addColumn<bool>("recording"); // the recording factory in force, else the Qt one
    QTest::addColumn<QString>("font");
    QTest::addColumn<float>("size");
    QTest::newRow("recording factory") << true << QStringLiteral("Courier") << 20.0f;
    // The scale factor for 100 is 100 / 72, so the size is 12 x 100 / 72, about 16.67; the surface
    // must hand back this fractional value unrounded.
    QTest::newRow("Qt factory, a fractional size kept")
        << false << QStringLiteral("Times") << float(12 * GTGeneralPurpose::GTResolutionScaleFactor(100));
}

// A 1 x 1 raster picture from the factory in force, its surface set to the
// font and size given.
void TestGTGeneralPurpose::measuringPicture() {
    QFETCH(bool, recording);
    QFETCH(QString, font);
    QFETCH(float, size);
    // The optional holds the recording factory only for the recording row, and it is destroyed
    // when the slot returns, so its scope ends with that row.
    std::optional<ScopedRecordingPictures> scoped;
    if (recording)
        scoped.emplace();
    const std::shared_ptr<Picture> pic = GTGeneralPurpose::GTMeasuringPicture(font, size);
    QVERIFY(pic);
    // Together the two checks require exactly the one picture type that the row names.
    QCOMPARE(dynamic_cast<RecordingPicture *>(pic.get()) != nullptr, recording);
    QCOMPARE(dynamic_cast<QtPicture *>(pic.get()) != nullptr, !recording);
    QCOMPARE(pic->width(), 1);
    QCOMPARE(pic->height(), 1);
    // The measuring picture is a 32-bit raster one, so it has a surface whose text settings can be
    // read back.
    QCOMPARE(pic->depth(), 32);
    Surface *g = pic->surface();
    QVERIFY(g);
    QCOMPARE(g->textFont(), font);
    QCOMPARE(g->textSize(), size);
}

void TestGTGeneralPurpose::scaleFactor_data() {
    QTest::addColumn<qint64>("resolution");
    QTest::addColumn<double>("expected");
    QTest::newRow("72") << qint64(72) << 1.0;
    QTest::newRow("144") << qint64(144) << 2.0;
    QTest::newRow("36") << qint64(36) << 0.5;
    // A resolution of 0 yields a factor of 0 rather than failing.
    QTest::newRow("0") << qint64(0) << 0.0;
    // 100 / 72 is about 1.3889; QCOMPARE on doubles compares fuzzily, so the expected value is
    // written as the same division.
    QTest::newRow("100") << qint64(100) << 100.0 / 72.0;
}

void TestGTGeneralPurpose::scaleFactor() {
    QFETCH(qint64, resolution);
    QFETCH(double, expected);
    QCOMPARE(GTGeneralPurpose::GTResolutionScaleFactor(resolution), expected);
}

void TestGTGeneralPurpose::resetDateNames() {
    // Both lists are filled first, so their emptiness afterwards shows that the reset emptied
    // them.
    GTGeneralPurpose::GTDayNames << QStringLiteral("Mon");
    GTGeneralPurpose::GTMonthNames << QStringLiteral("Jan") << QStringLiteral("Feb");
    GTGeneralPurpose::GTResetDateNames();
    QVERIFY(GTGeneralPurpose::GTDayNames.isEmpty());
    QVERIFY(GTGeneralPurpose::GTMonthNames.isEmpty());
}

// QTEST_MAIN creates an application object before the slots run, and the Qt picture's font
// measuring runs under it; the tick tests use the appless form.
QTEST_MAIN(TestGTGeneralPurpose)
#include "test_gt_general_purpose.moc"
