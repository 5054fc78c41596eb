// The text editing items of the Edit menu chosen through the menu bar with real
// key presses (Alt and the access keys, or F10 and the arrows) and with the
// mouse: each acts on the text field that had the focus and its selection when
// the menu opened, and the focus is back in that field afterwards.

#include "app/main_window.h"
#include "tests/support/fake_engine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

namespace {

enum class Opening {
    AltWithAccessKey, // Alt held while the menu's access key is pressed
    AltThenAccessKey, // Alt pressed and released, then the menu's access key
    F10AndArrows,     // F10, the arrows to the menu and the item, Return
    Mouse,            // a click on the menu, a click on the item
};

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestEditMenuKeys : public QObject {
    Q_OBJECT
private slots:
    void itemActsOnTheFocusedField_data();
    void itemActsOnTheFocusedField();
};

void TestEditMenuKeys::itemActsOnTheFocusedField_data() {
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QString>("item");
    QTest::addColumn<Qt::Key>("accessKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");

    // The field holds "52.125", typed, with "12" selected; the clipboard holds "7".
    const auto alt = Opening::AltWithAccessKey;
    QTest::newRow("Undo") << alt << "EditUndo" << Qt::Key_U << ""
                          << ""
                          << "7";
    QTest::newRow("Cut") << alt << "EditCut" << Qt::Key_T << "52.5"
                         << ""
                         << "12";
    QTest::newRow("Copy") << alt << "EditCopy" << Qt::Key_C << "52.125"
                          << "12"
                          << "12";
    QTest::newRow("Paste") << alt << "EditPaste" << Qt::Key_P << "52.75"
                           << ""
                           << "7";
    QTest::newRow("Delete") << alt << "EditClear" << Qt::Key_D << "52.5"
                            << ""
                            << "7";
    QTest::newRow("Select All") << alt << "EditSelectAll" << Qt::Key_A << "52.125"
                                << "52.125"
                                << "7";
    QTest::newRow("Cut, Alt released first") << Opening::AltThenAccessKey << "EditCut" << Qt::Key_T << "52.5"
                                             << ""
                                             << "12";
    QTest::newRow("Copy, F10 and arrows") << Opening::F10AndArrows << "EditCopy" << Qt::Key_C << "52.125"
                                          << "12"
                                          << "12";
    QTest::newRow("Paste, F10 and arrows") << Opening::F10AndArrows << "EditPaste" << Qt::Key_P << "52.75"
                                           << ""
                                           << "7";
    QTest::newRow("Cut, mouse") << Opening::Mouse << "EditCut" << Qt::Key_T << "52.5"
                                << ""
                                << "12";
}

void TestEditMenuKeys::itemActsOnTheFocusedField() {
    QFETCH(Opening, opening);
    QFETCH(QString, item);
    QFETCH(Qt::Key, accessKey);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);

    FakeEngine engine;
    Window1 w;
    w.setEngine(&engine);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *field = w.TextFieldLatitude;
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("52.125"));
    field->setSelection(3, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    auto *bar = qobject_cast<QMenuBar *>(w.menuWidget());
    QVERIFY(bar);
    QMenu *edit = w.EditMenu();
    QAction *action = bar->findChild<QAction *>(item);
    QVERIFY(action);
    int opened = 0;
    connect(edit, &QMenu::aboutToShow, this, [&] { ++opened; });

    // The keys go to the window as the window system delivers them: to the
    // focused widget, or to the open menu.
    QWindow *window = w.windowHandle();
    switch (opening) {
    case Opening::AltWithAccessKey:
        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        QTest::keyRelease(window, Qt::Key_Alt);
        QTest::keyClick(window, accessKey);
        break;
    case Opening::AltThenAccessKey:
        QTest::keyClick(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(window, Qt::Key_E);
        QTest::keyClick(window, accessKey);
        break;
    case Opening::F10AndArrows:
        QTest::keyClick(window, Qt::Key_F10);
        QTest::keyClick(window, Qt::Key_Right);
        for (int i = 0; i < edit->actions().size() && edit->activeAction() != action; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(edit->activeAction(), action);
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case Opening::Mouse:
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        QVERIFY(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(action).center());
        break;
    }

    QCOMPARE(opened, 1);
    QVERIFY(!edit->isVisible());
    QCOMPARE(field->text(), text);
    QCOMPARE(field->selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(QApplication::focusWidget(), field);
}

QTEST_MAIN(TestEditMenuKeys)
#include "test_edit_menu_keys.moc"
