// The executable started where there is no display to open: it says so on
// stderr and ends with its no-display status, never with Qt's abort.

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void endsWithAPlainMessage_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("message");
        QTest::newRow("no display set") << QString() << "no display found";
        // A display number with no server behind it, as after a lost session.
        QTest::newRow("display not there") << ":4711"
                                           << "the display could not be opened";
    }
    void endsWithAPlainMessage() {
        QFETCH(QString, display);
        QFETCH(QString, message);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);

        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TOLVANE_EXE), {});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 2, qPrintable(err));
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("Tolvane needs a graphical session")), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
