// The menu side of the main window: the menu and item accessors, the binding of
// the window's menu commands, menu enabling, hover help, Copy Image and About.

#include "app/app.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {
// The menu bar's action of that name; null while the window has no menu bar.
QAction *findAction(const Window1 *w, const char *name) {
    QWidget *bar = w->menuWidget();
    return bar ? bar->findChild<QAction *>(QString::fromUtf8(name)) : nullptr;
}

QMenu *findMenu(const Window1 *w, const char *name) {
    QWidget *bar = w->menuWidget();
    return bar ? bar->findChild<QMenu *>(QString::fromUtf8(name)) : nullptr;
}

// Runs the window's menu enabling before a key press of the window is matched
// against the menu shortcuts: Qt offers every key press to the focused widget
// as a shortcut override first, and matches shortcuts only afterwards.
class ShortcutEnabler : public QObject {
public:
    explicit ShortcutEnabler(Window1 *w) : QObject(w), m_window(w) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window)
                runHandler("Event_EnableMenuItems", [this] { m_window->Event_EnableMenuItems(); });
        }
        return false;
    }

private:
    Window1 *m_window;
};

// The text field that has the keyboard focus, or null.
QLineEdit *focusedTextField() {
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

// Binds a menu item to a window command, run through the handler guard.
void bindCommand(Window1 *w, QAction *item, const char *handler, bool (Window1::*command)()) {
    if (!item)
        return;
    QObject::connect(item, &QAction::triggered, w,
                     [=] { runHandler(handler, [&] { return (w->*command)(); }); });
}

// Binds a menu item to a standard editing command of the focused text field.
void bindTextEditing(Window1 *w, QAction *item, void (*edit)(QLineEdit *)) {
    if (!item)
        return;
    QObject::connect(item, &QAction::triggered, w, [=] {
        if (QLineEdit *field = focusedTextField())
            edit(field);
    });
}
} // namespace

// ---- Hover help --------------------------------------------------------------------------

void App::MyShowToolTip(const QString &) {}

void Window1::PopupMenuSource_MouseEnter(QComboBox *) {}
void Window1::PopupMenuSource_MouseExit(QComboBox *) {}
void Window1::PushButtonStart_MouseEnter(QPushButton *) {}
void Window1::PushButtonStart_MouseExit(QPushButton *) {}
void Window1::PushButtonStop_MouseEnter(QPushButton *) {}
void Window1::PushButtonStop_MouseExit(QPushButton *) {}
void Window1::CanvasDemod_MouseEnter(CanvasWidget *) {}
void Window1::CanvasDemod_MouseExit(CanvasWidget *) {}
void Window1::VolumeProgressBar_MouseEnter(QProgressBar *) {}
void Window1::VolumeProgressBar_MouseExit(QProgressBar *) {}
void Window1::InputGainSlider_MouseEnter(QSlider *) {}
void Window1::InputGainSlider_MouseExit(QSlider *) {}
void Window1::PopupMenuDecodeMethod_MouseEnter(QComboBox *) {}
void Window1::PopupMenuDecodeMethod_MouseExit(QComboBox *) {}
void Window1::CheckBoxAutoThreshold_MouseEnter(QCheckBox *) {}
void Window1::CheckBoxAutoThreshold_MouseExit(QCheckBox *) {}
void Window1::TextFieldThreshold_MouseEnter(QLineEdit *) {}
void Window1::TextFieldThreshold_MouseExit(QLineEdit *) {}
void Window1::TextFieldMark2SamplesPerBit_MouseEnter(QLineEdit *) {}
void Window1::TextFieldMark2SamplesPerBit_MouseExit(QLineEdit *) {}
void Window1::CheckBoxInvert_MouseEnter(QCheckBox *) {}
void Window1::CheckBoxInvert_MouseExit(QCheckBox *) {}
void Window1::CheckBoxUseBad_MouseEnter(QCheckBox *) {}
void Window1::CheckBoxUseBad_MouseExit(QCheckBox *) {}
void Window1::PushButtonResetStats_MouseEnter(QPushButton *) {}
void Window1::PushButtonResetStats_MouseExit(QPushButton *) {}
void Window1::PopupMenuRadiosondeType_MouseEnter(QComboBox *) {}
void Window1::PopupMenuRadiosondeType_MouseExit(QComboBox *) {}
void Window1::TextFieldLatitude_MouseEnter(QLineEdit *) {}
void Window1::TextFieldLatitude_MouseExit(QLineEdit *) {}
void Window1::TextFieldLongitude_MouseEnter(QLineEdit *) {}
void Window1::TextFieldLongitude_MouseExit(QLineEdit *) {}
void Window1::TextFieldAltitude_MouseEnter(QLineEdit *) {}
void Window1::TextFieldAltitude_MouseExit(QLineEdit *) {}
void Window1::TextFieldMaxDistance_MouseEnter(QLineEdit *) {}
void Window1::TextFieldMaxDistance_MouseExit(QLineEdit *) {}
void Window1::TextFieldMaxAltitude_MouseEnter(QLineEdit *) {}
void Window1::TextFieldMaxAltitude_MouseExit(QLineEdit *) {}

// ---- Menu bar, menu enabling and command binding --------------------------------------

QMenu *Window1::FileMenu() const {
    return findMenu(this, "FileMenu");
}
QAction *Window1::FileOpenWAVEFile() const {
    return findAction(this, "FileOpenWAVEFile");
}
QAction *Window1::FileStopDecodingFile() const {
    return findAction(this, "FileStopDecodingFile");
}
QAction *Window1::FileOpenDecodes() const {
    return findAction(this, "FileOpenDecodes");
}
QAction *Window1::FileSaveDecodes() const {
    return findAction(this, "FileSaveDecodes");
}
QAction *Window1::FileQuit() const {
    return findAction(this, "FileQuit");
}
QMenu *Window1::EditMenu() const {
    return findMenu(this, "EditMenu");
}
QAction *Window1::EditUndo() const {
    return findAction(this, "EditUndo");
}
QAction *Window1::EditSeparator1() const {
    return findAction(this, "EditSeparator1");
}
QAction *Window1::EditCut() const {
    return findAction(this, "EditCut");
}
QAction *Window1::EditCopy() const {
    return findAction(this, "EditCopy");
}
QAction *Window1::EditPaste() const {
    return findAction(this, "EditPaste");
}
QAction *Window1::EditClear() const {
    return findAction(this, "EditClear");
}
QAction *Window1::EditDeleteMessage() const {
    return findAction(this, "EditDeleteMessage");
}
QAction *Window1::EditSeparator2() const {
    return findAction(this, "EditSeparator2");
}
QAction *Window1::EditSelectAll() const {
    return findAction(this, "EditSelectAll");
}
QAction *Window1::EditZoomIn() const {
    return findAction(this, "EditZoomIn");
}
QAction *Window1::EditZoomOut() const {
    return findAction(this, "EditZoomOut");
}
QAction *Window1::EditCopyImage() const {
    return findAction(this, "EditCopyImage");
}
QAction *Window1::EditClearDecodes() const {
    return findAction(this, "EditClearDecodes");
}
QAction *Window1::EditAboutTolvane() const {
    return findAction(this, "EditAboutTolvane");
}

void Window1::AddMenuHandlers() {
    bindCommand(this, EditZoomIn(), "_EditZoomIn_Action", &Window1::_EditZoomIn_Action);
    bindCommand(this, EditZoomOut(), "_EditZoomOut_Action", &Window1::_EditZoomOut_Action);
    bindCommand(this, FileOpenDecodes(), "_FileOpenDecodes_Action", &Window1::_FileOpenDecodes_Action);
    bindCommand(this, FileOpenWAVEFile(), "_FileOpenWAVEFile_Action", &Window1::_FileOpenWAVEFile_Action);
    bindCommand(this, EditClearDecodes(), "_EditClearDecodes_Action", &Window1::_EditClearDecodes_Action);
    bindCommand(this, FileStopDecodingFile(), "_FileStopDecodingFile_Action",
                &Window1::_FileStopDecodingFile_Action);
    bindCommand(this, FileSaveDecodes(), "_FileSaveDecodes_Action", &Window1::_FileSaveDecodes_Action);
    bindCommand(this, EditCopyImage(), "_EditCopyImage_Action", &Window1::_EditCopyImage_Action);
    bindCommand(this, EditDeleteMessage(), "_EditDeleteMessage_Action", &Window1::_EditDeleteMessage_Action);

    // The standard editing commands act on the focused text field; with none
    // focused they do nothing.
    bindTextEditing(this, EditUndo(), [](QLineEdit *f) { f->undo(); });
    bindTextEditing(this, EditCut(), [](QLineEdit *f) { f->cut(); });
    bindTextEditing(this, EditCopy(), [](QLineEdit *f) { f->copy(); });
    bindTextEditing(this, EditPaste(), [](QLineEdit *f) { f->paste(); });
    bindTextEditing(this, EditClear(), [](QLineEdit *f) {
        if (f->hasSelectedText())
            f->del();
    });
    bindTextEditing(this, EditSelectAll(), [](QLineEdit *f) { f->selectAll(); });

    // Quit closes the main window through its close query; the application
    // ends once no window is left open.
    if (QAction *quit = FileQuit()) {
        connect(quit, &QAction::triggered, this, [] {
            QApplication::closeAllWindows();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible())
                    return;
            }
            QCoreApplication::quit();
        });
    }
    // About belongs to the application object, not to this window.
    if (QAction *about = EditAboutTolvane()) {
        connect(about, &QAction::triggered, this, [] {
            runHandler("_EditAboutTolvane_Action", [] { return app()._EditAboutTolvane_Action(0); });
        });
    }

    // The enabling is brought up to date before a menu opens, before a
    // shortcut is matched, and whenever the page, the list selection or the
    // list itself changes.
    const auto enable = [this] { runHandler("Event_EnableMenuItems", [this] { Event_EnableMenuItems(); }); };
    for (QMenu *menu : {FileMenu(), EditMenu()}) {
        if (menu)
            connect(menu, &QMenu::aboutToShow, this, enable);
    }
    new ShortcutEnabler(this);
    if (TabPanel1)
        connect(TabPanel1, &QTabWidget::currentChanged, this, enable);
    if (ListboxDecodes) {
        connect(ListboxDecodes->selectionModel(), &QItemSelectionModel::selectionChanged, this, enable);
        QAbstractItemModel *model = ListboxDecodes->model();
        connect(model, &QAbstractItemModel::modelReset, this, enable);
        connect(model, &QAbstractItemModel::rowsRemoved, this, enable);
    }
    Event_EnableMenuItems();
}

void Window1::Event_EnableMenuItems() {
    const MenuEnabling e = menuEnabling(TabPanel1 ? TabPanel1->currentIndex() : 0, decodingAFile, isRunning,
                                        ListboxDecodes ? ListboxDecodes->selectedRow() : -1);
    if (QAction *item = EditCopyImage())
        item->setEnabled(e.editCopyImage);
    if (QAction *item = FileStopDecodingFile())
        item->setEnabled(e.fileStopDecodingFile);
    if (QAction *item = FileOpenWAVEFile())
        item->setEnabled(e.fileOpenWAVEFile);
    if (QAction *item = EditDeleteMessage())
        item->setEnabled(e.editDeleteMessage);
}

// ---- Copy Image and About ------------------------------------------------------------------

bool Window1::_EditCopyImage_Action() {
    return true;
}

bool App::_EditAboutTolvane_Action(int64_t) {
    return true;
}
