// Where a control stands when the content area is not at its design size.

#include "app/control_table.h"

#include <QtTest>

class TestControlTable : public QObject {
    Q_OBJECT
private slots:
    void anchoredRect_data();
    void anchoredRect();
};

// Each expected rect starts from QRect(100, 50, 200, 40) and moves or stretches, as its anchors
// say, by the area's difference from the design size. Grown gives +200 wide and +100 high, shrunk
// gives -100 on both, so with all edges anchored it grows to 400 by 140 and shrinks to 100 by 0.
void TestControlTable::anchoredRect_data() {
    QTest::addColumn<unsigned>("anchors");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("expected");
    const QSize grown(1330, 670), shrunk(1030, 470);
    QTest::newRow("top-left stays") << AnchorTopLeft << grown << QRect(100, 50, 200, 40);
    QTest::newRow("all edges grow") << AnchorAllEdges << grown << QRect(100, 50, 400, 140);
    QTest::newRow("left and right grow width only") << AnchorTopLeftRight << grown << QRect(100, 50, 400, 40);
    QTest::newRow("right only moves")
        << unsigned(AnchorTop | AnchorRight) << grown << QRect(300, 50, 200, 40);
    QTest::newRow("bottom only moves")
        << unsigned(AnchorLeft | AnchorBottom) << grown << QRect(100, 150, 200, 40);
    QTest::newRow("all edges shrink") << AnchorAllEdges << shrunk << QRect(100, 50, 100, 0);
    QTest::newRow("design size changes nothing")
        << AnchorAllEdges << kDesignContentSize << QRect(100, 50, 200, 40);
}

void TestControlTable::anchoredRect() {
    QFETCH(unsigned, anchors);
    QFETCH(QSize, area);
    QFETCH(QRect, expected);
    // The scope operator reaches the free function anchoredRect, which the test slot of the same
    // name hides.
    QCOMPARE(::anchoredRect(QRect(100, 50, 200, 40), anchors, kDesignContentSize, area), expected);
}

QTEST_MAIN(TestControlTable)
#include "test_control_table.moc"
