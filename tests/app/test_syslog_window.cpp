// The engine log window: it does not exist until a WAVE file has been decoded
// to its end, then stays hidden and polls the engine's log once a second; the
// text is appended exactly as the engine wrote it, and the oldest text is
// dropped beyond the bound.

#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/syslog_window.h"
#include "tests/support/fake_engine.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

struct OneFileDialogs final : FileDialogs {
    QString path;
    QString chooseFileToOpen(const QString &) override { return path; }
    QString chooseFileToSave(const QString &, const QString &, const QString &) override { return {}; }
};

// A WAVE file of 16-bit mono PCM at 8000 Hz, shorter than one second: it is
// fed in one tick.
QString writeShortWave(const QTemporaryDir &dir) {
    QByteArray bytes(44 + 1000, '\0');
    bytes[20] = 1;  // PCM
    bytes[22] = 1;  // one channel
    bytes[34] = 16; // bits per sample
    const uint32_t rate = 8000;
    for (int i = 0; i < 4; ++i)
        bytes[24 + i] = char((rate >> (8 * i)) & 0xff);
    const QString path = dir.filePath(QStringLiteral("short.wav"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

int syslogCalls(const FakeEngine &engine) {
    return int(engine.callNames().count(QStringLiteral("get_syslog_text")));
}

// A log window on its own, its timer stopped so that the test runs the polls.
struct PolledWindow {
    FakeEngine engine;
    SyslogWindow window;
    explicit PolledWindow(qsizetype maxCharacters = SyslogWindow::kMaxLogCharacters)
        : window(engine, nullptr, maxCharacters) {
        window.Timer1()->stop();
    }
    void poll(std::string text) {
        engine.syslog.push_back(std::move(text));
        window.Timer1_Action(window.Timer1());
    }
    QString text() const { return window.TextArea1()->toPlainText(); }
};

} // namespace

class TestSyslogWindow : public QObject {
    Q_OBJECT
    OneFileDialogs files;

private slots:
    void init() { setFileDialogs(&files); }
    void cleanup() { setFileDialogs(nullptr); }

    void createdHiddenAtTheEndOfAWaveFile() {
        QTemporaryDir dir;
        files.path = writeShortWave(dir);
        QVERIFY(!files.path.isEmpty());
        FakeEngine engine;
        engine.freeSpace = 1'000'000;
        Window1 w;
        w.setEngine(&engine);
        w.show();

        // Ticks without a file, and a file still being fed, make no log window.
        for (int i = 0; i < 3; ++i)
            w.Timer1_Action(w.Timer1);
        QVERIFY(w._FileOpenWAVEFile_Action());
        QVERIFY(!w.existingSyslogWindow());

        w.Timer1_Action(w.Timer1); // feeds the whole file, which ends
        QVERIFY(!w.decodingAFile);
        SyslogWindow *log = w.existingSyslogWindow();
        QVERIFY(log);
        QVERIFY(log->isHidden());
        QCOMPARE(log->windowTitle(), QStringLiteral("SysLog"));
        QVERIFY(log->Timer1()->isActive());
        QCOMPARE(log->Timer1()->interval(), 1000);
        QVERIFY(!log->Timer1()->isSingleShot());
        QCOMPARE(syslogCalls(engine), 0);                   // the first poll comes a second later
        QVERIFY(log->TextArea1()->toPlainText().isEmpty()); // "EOF" is not written

        // A second file ends: the same window, still hidden.
        QVERIFY(w._FileOpenWAVEFile_Action());
        w.Timer1_Action(w.Timer1);
        QCOMPARE(w.existingSyslogWindow(), log);
        QVERIFY(log->isHidden());

        // The first poll, about a second after the window was made.
        QElapsedTimer clock;
        clock.start();
        engine.syslog.push_back("decoder started\n");
        QTRY_COMPARE_WITH_TIMEOUT(syslogCalls(engine), 1, 3000);
        QVERIFY(clock.elapsed() >= 500);
        QCOMPARE(log->TextArea1()->toPlainText(), QStringLiteral("decoder started\n"));
        QVERIFY(!log->isVisible());
    }

    // The window's design, then its open handler: moved to the left edge 1930,
    // made 1350 high with its width kept, the text area filling it in a
    // monospace font.
    void designAndOpenHandler() {
        PolledWindow p;
        SyslogWindow &w = p.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("SysLog"));
        QVERIFY(w.isWindow());
        QCOMPARE(w.minimumSize(), QSize(64, 64));
        QCOMPARE(w.maximumSize(), QSize(32000, 32000));
        QCOMPARE(w.x(), 1930);
        QCOMPARE(w.size(), QSize(600, 1350));

        QPlainTextEdit *area = w.TextArea1();
        QVERIFY(!area->isReadOnly());
        QVERIFY(area->tabChangesFocus());
        QVERIFY(area->toPlainText().isEmpty());
        QCOMPARE(QFontInfo(area->font()).fixedPitch(), true);
        w.layout()->activate();
        QCOMPARE(area->geometry(), QRect(QPoint(0, 0), w.size()));
    }

    void pollsAppendExactly_data() {
        QTest::addColumn<QList<QByteArray>>("polls");
        QTest::addColumn<QString>("text");
        QTest::newRow("two polls") << QList<QByteArray>{"abc", "def"} << QStringLiteral("abcdef");
        QTest::newRow("engine line ends kept")
            << QList<QByteArray>{"one\n", "two\nthr", "ee\n"} << QStringLiteral("one\ntwo\nthree\n");
        QTest::newRow("empty poll appends nothing")
            << QList<QByteArray>{"abc", "", "def"} << QStringLiteral("abcdef");
        QTest::newRow("bytes after the zero ignored")
            << QList<QByteArray>{QByteArray("abc\0xyz", 7), "d"} << QStringLiteral("abcd");
        QTest::newRow("UTF-8") << QList<QByteArray>{"T \xe2\x88\x92"
                                                    "5 \xc2\xb0"
                                                    "C"}
                               << QStringLiteral(u"T \u22125 \u00b0C");
    }
    void pollsAppendExactly() {
        QFETCH(QList<QByteArray>, polls);
        QFETCH(QString, text);
        PolledWindow p;
        QVERIFY(!p.window.reader().hasBuffer());
        for (const QByteArray &poll : polls)
            p.poll(poll.toStdString());
        QCOMPARE(syslogCalls(p.engine), polls.size());
        QCOMPARE(p.text(), text);
    }

    void newTextScrollsToTheEnd() {
        PolledWindow p;
        p.window.resize(300, 200);
        std::string lines;
        for (int i = 0; i < 200; ++i)
            lines += "line " + std::to_string(i) + "\n";
        p.poll(lines);
        QScrollBar *bar = p.window.TextArea1()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(0);
        p.poll("");
        QCOMPARE(bar->value(), 0);
        p.poll("more\n");
        QCOMPARE(bar->value(), bar->maximum());
    }

    void oldestTextDropped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bound");
        QTest::addColumn<QString>("kept");
        QTest::newRow("within the bound") << "abc\ndef" << 7 << "abc\ndef";
        QTest::newRow("cut runs to the end of its line") << "abc\ndef\nghi" << 6 << "ghi";
        QTest::newRow("cut at a line start") << "abc\ndef\nghi" << 7 << "def\nghi";
        QTest::newRow("one line cut exactly") << "abcdefgh" << 3 << "fgh";
        QTest::newRow("last line cut exactly") << "ab\ncdefgh" << 4 << "efgh";
        QTest::newRow("nothing kept") << "abc\n" << 0 << "";
    }
    void oldestTextDropped() {
        QFETCH(QString, text);
        QFETCH(int, bound);
        QFETCH(QString, kept);
        QTextDocument doc(text);
        dropOldestText(doc, bound);
        QCOMPARE(doc.toPlainText(), kept);
    }

    // A long run of polls stays within the bound and keeps the newest text.
    void logStaysBounded() {
        PolledWindow p(1000);
        for (int i = 0; i < 500; ++i)
            p.poll("frame " + std::to_string(i) + " ok\n");
        const QString text = p.text();
        QVERIFY(text.size() <= 1000);
        QVERIFY(text.size() > 900);
        QVERIFY(text.endsWith(QStringLiteral("frame 499 ok\n")));
        QVERIFY(text.startsWith(QStringLiteral("frame "))); // whole lines only
        QVERIFY(!p.window.TextArea1()->document()->isUndoRedoEnabled());
    }
};

QTEST_MAIN(TestSyslogWindow)
#include "test_syslog_window.moc"
