// The toolkit's shared helpers: the measuring picture, the resolution scale
// factor and the date names.
#include "graph/gt_general_purpose.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>

class TestGTGeneralPurpose : public QObject {
    Q_OBJECT

private slots:
    void measuringPicture();

    void scaleFactor_data();
    void scaleFactor();
    void scaledSizesTruncateOnce();
    void resetDateNames();
};

void TestGTGeneralPurpose::measuringPicture() {
    ScopedRecordingPictures recording;
    const float size = float(10 * GTGeneralPurpose::GTResolutionScaleFactor(144));
    std::shared_ptr<Picture> pic = GTGeneralPurpose::GTMeasuringPicture(QStringLiteral("Courier"), size);
    QCOMPARE(pic->width(), 1);
    QCOMPARE(pic->height(), 1);
    QCOMPARE(pic->depth(), 32);
    Surface *g = pic->surface();
    QVERIFY(g);
    QCOMPARE(g->textFont(), QStringLiteral("Courier"));
    QCOMPARE(g->textSize(), 20.0f);
    QCOMPARE(g->textHeight(), 23);
    QCOMPARE(g->textAscent(), 17);
    QCOMPARE(g->stringWidth(QStringLiteral("1000")), 45.0);
}

void TestGTGeneralPurpose::scaleFactor_data() {
    QTest::addColumn<qint64>("resolution");
    QTest::addColumn<double>("expected");
    QTest::newRow("72") << qint64(72) << 1.0;
    QTest::newRow("144") << qint64(144) << 2.0;
    QTest::newRow("36") << qint64(36) << 0.5;
    QTest::newRow("0") << qint64(0) << 0.0;
    QTest::newRow("100") << qint64(100) << 100.0 / 72.0;
}

void TestGTGeneralPurpose::scaleFactor() {
    QFETCH(qint64, resolution);
    QFETCH(double, expected);
    QCOMPARE(GTGeneralPurpose::GTResolutionScaleFactor(resolution), expected);
}

void TestGTGeneralPurpose::scaledSizesTruncateOnce() {
    // 3 + 4 points at 100 dpi: each scaled on its own, summed, truncated once.
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(100);
    QCOMPARE(toPixel(3 * s + 4 * s), 9);
}

void TestGTGeneralPurpose::resetDateNames() {
    GTGeneralPurpose::GTDayNames << QStringLiteral("Mon");
    GTGeneralPurpose::GTMonthNames << QStringLiteral("Jan") << QStringLiteral("Feb");
    GTGeneralPurpose::GTResetDateNames();
    QVERIFY(GTGeneralPurpose::GTDayNames.isEmpty());
    QVERIFY(GTGeneralPurpose::GTMonthNames.isEmpty());
}

QTEST_MAIN(TestGTGeneralPurpose)
#include "test_gt_general_purpose.moc"
