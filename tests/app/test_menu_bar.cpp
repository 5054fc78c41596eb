// The menu bar as built: every menu and item in order with its name, caption,
// shortcut and kind; and the enabling of the state-dependent items by page,
// decoding mode and list selection.

#include "app/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

// QTest::addColumn needs the column type known to the meta-type system; this declaration covers
// the shortcut column.
Q_DECLARE_METATYPE(QKeySequence)

class TestMenuBar : public QObject {
    Q_OBJECT
private slots:
    // One row per menu item. Each row names its menu by object name, gives the item's index within
    // that menu's actions(), and gives the expected object name, caption, shortcut and menu role.
    void items_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("role");

        // Roles are kept as int so that items() can compare them with int(a->menuRole()).
        const int none = QAction::NoRole;
        // The row tag is built from menu, index and name, for example "FileMenu 0
        // FileOpenWAVEFile", so a failing item is named in the test output.
        auto row = [](const char *menu, int pos, const char *name, const char *caption, QKeySequence key,
                      int role) {
            QTest::addRow("%s %d %s", menu, pos, name)
                << QString::fromUtf8(menu) << pos << QString::fromUtf8(name) << QString::fromUtf8(caption)
                << key << role;
        };
        // Qt::CTRL | k joins the modifier and the key into one sequence; ctrl(Qt::Key_O) is
        // Ctrl+O.
        const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
        row("FileMenu", 0, "FileOpenWAVEFile", "Open WAVE File", ctrl(Qt::Key_O), none);
        row("FileMenu", 1, "FileStopDecodingFile", "Stop Decoding File", ctrl(Qt::Key_Period), none);
        row("FileMenu", 2, "FileOpenDecodes", "Open Decodes", ctrl(Qt::Key_D), none);
        row("FileMenu", 3, "FileSaveDecodes", "Save Decodes...", ctrl(Qt::Key_S), none);
        // QuitRole and AboutRole let Qt move these two items into the application menu on
        // platforms that have one.
        row("FileMenu", 4, "FileQuit", "&Quit", ctrl(Qt::Key_Q), QAction::QuitRole);
        row("EditMenu", 0, "EditUndo", "&Undo", ctrl(Qt::Key_Z), none);
        // A separator is a row with an empty caption and no shortcut; items() recognises it by
        // "Separator" in its name.
        row("EditMenu", 1, "EditSeparator1", "", QKeySequence(), none);
        row("EditMenu", 2, "EditCut", "Cu&t", ctrl(Qt::Key_X), none);
        row("EditMenu", 3, "EditCopy", "&Copy", ctrl(Qt::Key_C), none);
        row("EditMenu", 4, "EditPaste", "&Paste", ctrl(Qt::Key_V), none);
        row("EditMenu", 5, "EditClear", "&Delete", QKeySequence(), none);
        row("EditMenu", 6, "EditDeleteMessage", "Delete Message", QKeySequence(), none);
        row("EditMenu", 7, "EditSeparator2", "", QKeySequence(), none);
        row("EditMenu", 8, "EditSelectAll", "Select &All", ctrl(Qt::Key_A), none);
        row("EditMenu", 9, "EditZoomIn", "Zoom In", ctrl(Qt::Key_Plus), none);
        row("EditMenu", 10, "EditZoomOut", "Zoom Out", ctrl(Qt::Key_Minus), none);
        row("EditMenu", 11, "EditCopyImage", "Copy Image", ctrl(Qt::Key_I), none);
        row("EditMenu", 12, "EditClearDecodes", "Clear Decodes", ctrl(Qt::Key_L), none);
        row("EditMenu", 13, "EditAboutTolvane", "About Tolvane...", QKeySequence(), QAction::AboutRole);
    }
    void items() {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, role);

        // Each data row builds its own bar, so no row depends on what an earlier row did.
        MainMenuBar bar;
        // findChild searches all descendants by object name and returns null when no menu has that
        // name.
        auto *m = bar.findChild<QMenu *>(menu);
        QVERIFY(m);
        const QList<QAction *> actions = m->actions();
        // Checked before indexing, so that a menu with fewer items fails the test instead of
        // reading past the end of the list.
        QVERIFY(position < actions.size());
        QAction *a = actions[position];
        QCOMPARE(a->objectName(), name);
        QCOMPARE(a->isSeparator(), name.contains(QStringLiteral("Separator")));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), shortcut);
        QCOMPARE(int(a->menuRole()), role);
        // Every item starts visible and enabled. The enabling that depends on state is tested
        // separately, through menuEnabling.
        QVERIFY(a->isVisible());
        QVERIFY(a->isEnabled());
        // The window finds each item by its name, and only one has it.
        QCOMPARE(bar.findChildren<QAction *>(name).size(), 1);
    }

    // Top-level order comes from bar.actions(), and each of those actions carries one menu. The
    // sizes 5 and 14 match the number of rows per menu in items_data, so every item in each menu
    // is covered there.
    void menus() {
        MainMenuBar bar;
        QStringList names, captions, sizes;
        for (QAction *a : bar.actions()) {
            names << a->menu()->objectName();
            captions << a->text();
            sizes << QString::number(a->menu()->actions().size());
        }
        QCOMPARE(names, QStringList({"FileMenu", "EditMenu"}));
        QCOMPARE(captions, QStringList({"&File", "&Edit"}));
        QCOMPARE(sizes, QStringList({"5", "14"}));
    }

    // Inputs are page index, decoding a file, running live and the selected list row (-1 for
    // none). Outputs are the four items whose enabling varies.
    void enabling_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("decodingAFile");
        QTest::addColumn<bool>("isRunning");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("copyImage");
        QTest::addColumn<bool>("stopDecodingFile");
        QTest::addColumn<bool>("openWAVEFile");
        QTest::addColumn<bool>("deleteMessage");

        // page, file, live, row -> Copy Image, Stop Decoding File, Open WAVE File, Delete Message
        QTest::newRow("General idle no row") << 0 << false << false << -1 << true << false << true << false;
        // Across these rows, Copy Image is off only on page 1, and Stop Decoding File follows
        // decodingAFile. Open WAVE File is on only when neither a file nor a live run is active,
        // and Delete Message is on only when a row (0 or more) is selected.
        QTest::newRow("History idle no row") << 1 << false << false << -1 << false << false << true << false;
        QTest::newRow("Map idle row 0") << 2 << false << false << 0 << true << false << true << true;
        QTest::newRow("Altitude live row 5") << 3 << false << true << 5 << true << false << false << true;
        QTest::newRow("Ascent file no row") << 4 << true << false << -1 << true << true << false << false;
        QTest::newRow("History file and live row 2")
            << 1 << true << true << 2 << false << true << false << true;
        QTest::newRow("History live no row") << 1 << false << true << -1 << false << false << false << false;
    }
    void enabling() {
        QFETCH(int, page);
        QFETCH(bool, decodingAFile);
        QFETCH(bool, isRunning);
        QFETCH(int, selectedRow);
        QFETCH(bool, copyImage);
        QFETCH(bool, stopDecodingFile);
        QFETCH(bool, openWAVEFile);
        QFETCH(bool, deleteMessage);
        // menuEnabling is called with the four values alone, without building a bar.
        const MenuEnabling e = menuEnabling(page, decodingAFile, isRunning, selectedRow);
        QCOMPARE(e.editCopyImage, copyImage);
        QCOMPARE(e.fileStopDecodingFile, stopDecodingFile);
        QCOMPARE(e.fileOpenWAVEFile, openWAVEFile);
        QCOMPARE(e.editDeleteMessage, deleteMessage);
    }
};

// QTEST_MAIN creates the application object that the menu widgets need before any test runs.
QTEST_MAIN(TestMenuBar)
#include "test_menu_bar.moc"
