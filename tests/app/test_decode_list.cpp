// The decode list's rows: cells kept apart however they are packed, removal,
// clearing, the one selected row, and that the selected new row is in view
// whether the list was shown or hidden while rows arrived.

#include "app/decode_list.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QtTest>

// Checks the decode list model and its view. The model has a fixed number of columns given at
// construction, and appendRow pads short rows with empty cells or cuts long ones to that count and
// returns the new row's index. cell answers out-of-range rows and columns with an empty string.
// The view wraps the model and adds one selected row, with -1 meaning none. It also reads a
// comma-separated width list in which a number is a width in pixels, "*" stretches the column and
// 0 hides it. The last test checks that the selected newest row is scrolled into view, whether its
// tab page was shown or hidden while the rows arrived.
class TestDecodeList : public QObject {
    Q_OBJECT
private slots:
    void cellsComeBackAsAppended_data();
    void cellsComeBackAsAppended();
    void removeAndClear();
    void selection();
    void columnWidths();
    void newRowInView_data();
    void newRowInView();
};

void TestDecodeList::cellsComeBackAsAppended_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full row") << QStringList{"a", "bb", "ccc", "d"} << QStringList{"a", "bb", "ccc", "d"};
    QTest::newRow("empty cells") << QStringList{"", "x", "", ""} << QStringList{"", "x", "", ""};
    QTest::newRow("short row padded") << QStringList{"1"} << QStringList{"1", "", "", ""};
    QTest::newRow("long row cut") << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("non-ASCII") << QStringList{"41.5°", "Ωmega", "", "z"}
                               << QStringList{"41.5°", "Ωmega", "", "z"};
}

void TestDecodeList::cellsComeBackAsAppended() {
    QFETCH(QStringList, cells);
    QFETCH(QStringList, expected);
    DecodeListModel m(4);
    // A first row is added so that the row under test lands at index 1, which appendRow must
    // return.
    m.appendRow({"first", "row", "", "!"});
    QCOMPARE(m.appendRow(cells), 1);
    QCOMPARE(m.rowCount(), 2);
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(m.cell(1, c), expected[c]);
        QCOMPARE(m.data(m.index(1, c)).toString(), expected[c]);
    }
    QCOMPARE(m.cell(0, 0), QStringLiteral("first"));
    // Out-of-range rows, columns and negative indices give an empty string rather than failing.
    QCOMPARE(m.cell(2, 0), QString());
    QCOMPARE(m.cell(0, 4), QString());
    QCOMPARE(m.cell(-1, 0), QString());
}

void TestDecodeList::removeAndClear() {
    DecodeListModel m(2);
    for (int i = 0; i < 5; ++i)
        m.appendRow({QString::number(i), QString::number(i * 10)});
    QVERIFY(m.removeRows(1, 1));
    QCOMPARE(m.rowCount(), 4);
    // Removing row 1 shifts the later rows up: the row holding "2" and "20" is now row 1.
    QCOMPARE(m.cell(1, 1), QStringLiteral("20"));
    // With four rows left, row 4 and row -1 are out of range: removeRows refuses and changes
    // nothing.
    QVERIFY(!m.removeRows(4, 1));
    QVERIFY(!m.removeRows(-1, 1));
    QCOMPARE(m.rowCount(), 4);
    m.clear();
    QCOMPARE(m.rowCount(), 0);
    // After clear, row indices start again at 0.
    QCOMPARE(m.appendRow({"again"}), 0);
}

void TestDecodeList::selection() {
    DecodeListView v(3);
    QCOMPARE(v.selectedRow(), -1);
    v.setColumnWidths(QStringLiteral("10,*,0"));
    for (int i = 0; i < 4; ++i)
        v.setSelectedRow(v.appendRow({QString::number(i), "x", "hidden"}));
    QCOMPARE(v.selectedRow(), 3);
    v.setSelectedRow(1);
    QCOMPARE(v.selectedRow(), 1);
    // Removing the selected row leaves no selection; it does not move to a neighbouring row.
    v.removeRow(1);
    QCOMPARE(v.selectedRow(), -1);
    v.setSelectedRow(2);
    QCOMPARE(v.selectedRow(), 2);
    v.setSelectedRow(-1);
    QCOMPARE(v.selectedRow(), -1);
    v.setSelectedRow(2);
    v.clearRows();
    QCOMPARE(v.selectedRow(), -1);
}

void TestDecodeList::columnWidths() {
    DecodeListView v(4);
    v.setColumnWidths(QStringLiteral("60,*,0"));
    QCOMPARE(v.columnWidth(0), 60);
    QCOMPARE(v.horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QVERIFY(v.isColumnHidden(2));
    QVERIFY(!v.isColumnHidden(3)); // beyond the list: left alone
    // Setting a fixed width also shows again a column the width list had hidden.
    v.setFixedColumnWidth(2, 30);
    QVERIFY(!v.isColumnHidden(2));
    QCOMPARE(v.columnWidth(2), 30);
}

void TestDecodeList::newRowInView_data() {
    QTest::addColumn<bool>("shownWhileAppending");
    QTest::newRow("list shown") << true;
    QTest::newRow("list on a hidden page, shown afterwards") << false;
}

// As on the main window, the list sits on the second page of a tab panel.
void TestDecodeList::newRowInView() {
    QFETCH(bool, shownWhileAppending);
    QTabWidget tabs;
    tabs.resize(400, 300);
    tabs.addTab(new QWidget, QStringLiteral("first"));
    auto *page = new QWidget;
    tabs.addTab(page, QStringLiteral("list"));
    DecodeListView v(2, page);
    v.setGeometry(0, 0, 380, 200);
    // Index 0 keeps the list's page hidden while the rows are appended.
    tabs.setCurrentIndex(shownWhileAppending ? 1 : 0);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    for (int i = 0; i < 300; ++i) {
        v.setSelectedRow(v.appendRow({QString::number(i), "x"}));
        // Events are processed after every row, so the view handles each insertion and selection
        // as it would while decodes arrive.
        QCoreApplication::processEvents();
    }
    tabs.setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(v.selectedRow(), 299);
    // With 300 rows in a 200 px view, row 299 must lie inside the viewport and row 0 must have
    // scrolled out of it.
    QVERIFY(v.viewport()->rect().contains(v.visualRect(v.decodeModel()->index(299, 0))));
    QVERIFY(!v.viewport()->rect().intersects(v.visualRect(v.decodeModel()->index(0, 0))));
}

QTEST_MAIN(TestDecodeList)
#include "test_decode_list.moc"
