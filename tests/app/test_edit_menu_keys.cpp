// The text editing items of the Edit menu chosen through the menu bar with real
// key presses (Alt and the access keys, or F10 and the arrows) and with the
// mouse: each acts on the text field that had the focus and its selection when
// the menu opened, and the focus is back in that field afterwards. The field
// keeps its selection only while the menu bar or its menu has the keyboard:
// when the focus goes on to another widget, it drops it as a plain field does.

#include "app/main_window.h"
#include "tests/support/fake_engine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {

enum class Opening {
    AltWithAccessKey, // Alt held while the menu's access key is pressed
    AltThenAccessKey, // Alt pressed and released, then the menu's access key
    F10AndArrows,     // F10, the arrows to the menu and the item, Return
    Mouse,            // a click on the menu, a click on the item
};

// How the focus leaves the menu bar for another field.
enum class FocusOn {
    AltThenClick,         // Alt pressed and released, then a click on the other field
    AltEscapeThenClick,   // Alt, Escape (back to the field), then a click on the other field
    MenuEscapedThenClick, // Alt and E open the Edit menu, Escape twice, then a click
};

// Whether the menu bar or an open menu has the keyboard focus.
bool menusHaveKeys() {
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QMenuBar *>(focus) || qobject_cast<QMenu *>(focus);
}

// Types "52.125" into `field`, selects "12", presses the keys of `way` and
// clicks `other`, all as the window system delivers them to `window`.
// `whileBarHasKeys` runs while the menu bar (or its menu) has the keyboard.
void selectThenFocusOn(QWidget *window, QLineEdit *field, QLineEdit *other, FocusOn way,
                       const std::function<void()> &whileBarHasKeys) {
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("52.125"));
    field->setSelection(3, 2);
    QWindow *handle = window->windowHandle();
    switch (way) {
    case FocusOn::AltThenClick:
        QTest::keyClick(handle, Qt::Key_Alt, Qt::AltModifier);
        whileBarHasKeys();
        break;
    case FocusOn::AltEscapeThenClick:
        QTest::keyClick(handle, Qt::Key_Alt, Qt::AltModifier);
        whileBarHasKeys();
        QTest::keyClick(handle, Qt::Key_Escape);
        break;
    case FocusOn::MenuEscapedThenClick:
        QTest::keyClick(handle, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(handle, Qt::Key_E);
        whileBarHasKeys();
        QTest::keyClick(handle, Qt::Key_Escape);
        QTest::keyClick(handle, Qt::Key_Escape);
        break;
    }
    QTest::mouseClick(handle, Qt::LeftButton, {}, other->mapTo(window, other->rect().center()));
}

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(FocusOn)

class TestEditMenuKeys : public QObject {
    Q_OBJECT
private slots:
    void itemActsOnTheFocusedField_data();
    void itemActsOnTheFocusedField();
    void selectionDroppedWhenFocusMovesOn_data();
    void selectionDroppedWhenFocusMovesOn();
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

void TestEditMenuKeys::selectionDroppedWhenFocusMovesOn_data() {
    QTest::addColumn<FocusOn>("way");
    QTest::newRow("Alt, then click another field") << FocusOn::AltThenClick;
    QTest::newRow("Alt, Escape, then click another field") << FocusOn::AltEscapeThenClick;
    QTest::newRow("Edit menu opened and escaped, then click another field") << FocusOn::MenuEscapedThenClick;
}

void TestEditMenuKeys::selectionDroppedWhenFocusMovesOn() {
    QFETCH(FocusOn, way);

    // The window's field: it keeps "12" selected while the menu bar or the
    // Edit menu has the keyboard, and drops it once another field has the focus.
    FakeEngine engine;
    Window1 w;
    w.setEngine(&engine);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *field = w.TextFieldLatitude;
    QLineEdit *other = w.TextFieldLongitude;
    QString keptWhileBarHasKeys = QStringLiteral("not run");
    selectThenFocusOn(&w, field, other, way, [&] {
        if (menusHaveKeys())
            keptWhileBarHasKeys = field->selectedText();
    });
    QCOMPARE(keptWhileBarHasKeys, QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), other);
    QCOMPARE(field->selectedText(), QString());
    QVERIFY(!field->hasSelectedText());
    // Typing goes to the other field only.
    QTest::keyClick(w.windowHandle(), Qt::Key_8);
    QCOMPARE(field->text(), QStringLiteral("52.125"));
    QCOMPARE(other->text(), QStringLiteral("8"));
    w.close();

    // A plain Qt field, without the window's keeper, ends the same way: it
    // drops the selection already when the menu bar takes the keyboard.
    QMainWindow plain;
    QMenu *edit = plain.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Copy"));
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *plainField = new QLineEdit;
    auto *plainOther = new QLineEdit;
    layout->addWidget(plainField);
    layout->addWidget(plainOther);
    plain.setCentralWidget(central);
    plain.show();
    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QString plainWhileBarHasKeys = QStringLiteral("not run");
    selectThenFocusOn(&plain, plainField, plainOther, way, [&] {
        if (menusHaveKeys())
            plainWhileBarHasKeys = plainField->selectedText();
    });
    QCOMPARE(plainWhileBarHasKeys, QString());
    QCOMPARE(QApplication::focusWidget(), plainOther);
    QCOMPARE(plainField->selectedText(), QString());
}

QTEST_MAIN(TestEditMenuKeys)
#include "test_edit_menu_keys.moc"
