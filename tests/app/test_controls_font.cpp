// The window's labels sit at fixed pixel positions: with the application's
// controls font, every caption and every status text of a long decode fits
// inside its label instead of losing its last characters.

#include "app/app.h"
#include "app/application.h"
#include "app/main_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

class TestControlsFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applyControlsFont(); }
    void labelsFitTheirText_data();
    void labelsFitTheirText();
};

void TestControlsFont::labelsFitTheirText_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("design captions") << QString();
    // The widest values our engine writes: a long identifier, a date with the
    // time, negative coordinates with five decimals, a large height.
    QTest::newRow("long decode") << QStringLiteral("T1234567 123456 2024-06-01 12:34:56 -40.12346 -177.76543 "
                                                   "34567.89 114.14 359 -25.12 1266.571 359.9 -10.11");
}

void TestControlsFont::labelsFitTheirText() {
    QFETCH(QString, line);
    app().prefsMaximumDistance = 10000;
    app().prefsMaxAltitude = 40000;
    Window1 w;
    if (!line.isEmpty())
        w.ProcessDecodeText(line + u'\n');
    const QList<QLabel *> labels = w.findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels) {
        if (label->text().isEmpty() || label->width() <= 0)
            continue;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(),
                 qPrintable(label->objectName() + ": \"" + label->text() + "\" needs " +
                            QString::number(needed) + " px, has " + QString::number(label->width())));
    }
}

QTEST_MAIN(TestControlsFont)
#include "test_controls_font.moc"
