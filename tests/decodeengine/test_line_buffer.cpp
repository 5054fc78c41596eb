// The bounded line store behind the decode text and the log: whole lines only,
// the limit respected, the oldest lines dropped and counted.
#include "decodeengine/line_buffer.h"

#include <QTest>

using decodeengine::LineBuffer;

class TestLineBuffer : public QObject {
    Q_OBJECT

private slots:
    void takeAndDrop_data();
    void takeAndDrop();
};

void TestLineBuffer::takeAndDrop_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("appends");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<int>("dropped");
    QTest::newRow("whole lines up to the limit") << 100 << QStringList{"aa\nbbb\n", "c\n"} << 7 << "aa\nbbb\n"
                                                 << "c\n"
                                                 << 0;
    // aa and its newline (3 bytes) fit in 6; adding bbb and its newline would make 7, so that line
    // stays behind.
    QTest::newRow("limit inside the second line") << 100 << QStringList{"aa\nbbb\n"} << 6 << "aa\n"
                                                  << "bbb\n"
                                                  << 0;
    // A first line that does not fit is never split: nothing is taken and it stays whole.
    QTest::newRow("first line longer than the limit stays") << 100 << QStringList{"abcdef\n"} << 3 << ""
                                                            << "abcdef\n"
                                                            << 0;
    QTest::newRow("limit 0") << 100 << QStringList{"a\n"} << 0 << ""
                             << "a\n"
                             << 0;
    // Capacity 10 cannot hold 12 bytes, so the oldest 4-byte line goes and one drop is counted.
    QTest::newRow("oldest line gives way") << 10 << QStringList{"111\n222\n", "333\n"} << 100 << "222\n333\n"
                                           << "" << 1;
    QTest::newRow("exactly full keeps everything")
        << 8 << QStringList{"111\n", "222\n"} << 100 << "111\n222\n"
        << "" << 0;
    // 17 bytes into 10: the x line and the aaaa line are dropped, leaving exactly 10 bytes and a
    // count of 2.
    QTest::newRow("text beyond the capacity keeps the newest lines")
        << 10 << QStringList{"x\n", "aaaa\nbbbb\ncccc\n"} << 100 << "bbbb\ncccc\n"
        << "" << 2;
    // The 7-byte line can never fit in 4, so it is dropped as well as the line before it.
    QTest::newRow("a line longer than the capacity is dropped")
        << 4 << QStringList{"a\n", "bbbbbb\n"} << 100 << ""
        << "" << 2;
}

void TestLineBuffer::takeAndDrop() {
    QFETCH(int, capacity);
    QFETCH(QStringList, appends);
    QFETCH(int, limit);
    QFETCH(QString, taken);
    QFETCH(QString, rest);
    QFETCH(int, dropped);
    LineBuffer b{size_t(capacity)};
    for (const QString &a : appends)
        b.append(a.toStdString());
    // After any sequence of appends the stored bytes stay within the capacity.
    QVERIFY(b.size() <= size_t(capacity));
    // 128 bytes hold every row's taken text, since no row stores more than 100.
    char out[128];
    const size_t n = b.takeLines(out, size_t(limit));
    QCOMPARE(QString::fromLatin1(out, qsizetype(n)), taken);
    QCOMPARE(QString::fromStdString(b.takeAll()), rest);
    QCOMPARE(b.takeDropped(), int64_t(dropped));
    // takeDropped resets the count, so a second call reports 0.
    QCOMPARE(b.takeDropped(), int64_t(0));
}

QTEST_GUILESS_MAIN(TestLineBuffer)
#include "test_line_buffer.moc"
