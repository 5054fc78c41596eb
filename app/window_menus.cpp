// The menu side of the main window: the menu and item accessors, the binding of
// the window's menu commands, menu enabling, hover help, Copy Image and About.

#include "app/app.h"
#include "app/desktop_services.h"
#include "app/dialogs.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "draw/qt_drawing.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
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

// Whether `w` is a menu bar or a menu, or lies inside one (the bar's
// extension button): a widget that has the keyboard on the menus' behalf.
bool isMenuWidget(const QWidget *w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QMenuBar *>(w) || qobject_cast<const QMenu *>(w))
            return true;
    }
    return false;
}

// Keeps a text field's selection while the menu bar has the keyboard. A Qt
// text field drops its selection when the focus leaves it for the menu bar
// (Alt, or Alt and an access key), but keeps it when the focus leaves for a
// pop-up menu (a menu opened with the mouse). The menu bar stands for the menu
// it opens, so the field is told that the focus left for a pop-up. When the
// menu closes the focus comes back to the field, and an editing command chosen
// from the menu finds the field focused and selected as the user left it.
//
// The selection is kept only while the menu bar or a menu has the keyboard.
// When the focus goes on from there to any other widget (a click on another
// field, say), the field drops its selection then, as it would have at once
// without the keeper: the focus-out it was sent already did the rest of what
// an ordinary focus-out does (hid the cursor, stopped its blinking, finished
// the editing), so only the deselection is left to do.
class SelectionKeeper : public QObject {
public:
    explicit SelectionKeeper(QLineEdit *field) : QObject(field), m_field(field) {
        field->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { focusMoved(now); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::FocusOut ||
            static_cast<QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason)
            return false;
        QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &toPopup);
        m_keeping = true;
        return true;
    }

private:
    // Focus moving to no widget at all (the window deactivated) or between
    // the menu bar and its menus keeps the selection; back to the field ends
    // the keeping; anywhere else drops the selection.
    void focusMoved(QWidget *now) {
        if (!m_keeping || now == nullptr || isMenuWidget(now))
            return;
        m_keeping = false;
        if (now != m_field)
            m_field->deselect();
    }

    QLineEdit *m_field;
    bool m_keeping = false; // the field's selection is held for the menu bar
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

// Hover help is shown for the whole run or not at all: the preference is read
// at start-up and nothing changes it afterwards. The tip is placed once, where
// the pointer entered the control, and stays there while the pointer moves.
void App::MyShowToolTip(const QString &text) {
    if (prefsHideTooltips)
        return;
    ToolTips &tips = toolTips();
    tips.showTip(text, tips.pointerPosition());
}

namespace {
void showHelp(const char *text) {
    app().MyShowToolTip(QString::fromUtf8(text));
}
// Leaving a control always hides the tip, whether or not one is showing.
void hideHelp() {
    toolTips().hideTip();
}
} // namespace

void Window1::PopupMenuSource_MouseEnter(QComboBox *) {
    showHelp("Select audio input device");
}
void Window1::PopupMenuSource_MouseExit(QComboBox *) {
    hideHelp();
}
void Window1::PushButtonStart_MouseEnter(QPushButton *) {
    showHelp("Start decoding from live audio");
}
void Window1::PushButtonStart_MouseExit(QPushButton *) {
    hideHelp();
}
void Window1::PushButtonStop_MouseEnter(QPushButton *) {
    showHelp("Stop decoding from live audio");
}
void Window1::PushButtonStop_MouseExit(QPushButton *) {
    hideHelp();
}
void Window1::CanvasDemod_MouseEnter(CanvasWidget *) {
    showHelp("Input audio waveform");
}
void Window1::CanvasDemod_MouseExit(CanvasWidget *) {
    hideHelp();
}
void Window1::VolumeProgressBar_MouseEnter(QProgressBar *) {
    showHelp("Input audio level");
}
void Window1::VolumeProgressBar_MouseExit(QProgressBar *) {
    hideHelp();
}
void Window1::InputGainSlider_MouseEnter(QSlider *) {
    showHelp("Input audio gain");
}
void Window1::InputGainSlider_MouseExit(QSlider *) {
    hideHelp();
}
void Window1::PopupMenuDecodeMethod_MouseEnter(QComboBox *) {
    showHelp("Demodulation method");
}
void Window1::PopupMenuDecodeMethod_MouseExit(QComboBox *) {
    hideHelp();
}
void Window1::CheckBoxAutoThreshold_MouseEnter(QCheckBox *) {
    showHelp("Automatically calculate the threshold");
}
void Window1::CheckBoxAutoThreshold_MouseExit(QCheckBox *) {
    hideHelp();
}
void Window1::TextFieldThreshold_MouseEnter(QLineEdit *) {
    showHelp("Threshold for 0 or 1");
}
void Window1::TextFieldThreshold_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::TextFieldMark2SamplesPerBit_MouseEnter(QLineEdit *) {
    showHelp("Number of audio samples per bit, usually in the range of 4.900 to 5.100");
}
void Window1::TextFieldMark2SamplesPerBit_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::CheckBoxInvert_MouseEnter(QCheckBox *) {
    showHelp("Invert the input signal");
}
void Window1::CheckBoxInvert_MouseExit(QCheckBox *) {
    hideHelp();
}
void Window1::CheckBoxUseBad_MouseEnter(QCheckBox *) {
    showHelp("Use packets with a bad checksum");
}
void Window1::CheckBoxUseBad_MouseExit(QCheckBox *) {
    hideHelp();
}
void Window1::PushButtonResetStats_MouseEnter(QPushButton *) {
    showHelp("Reset good / bad statistics");
}
void Window1::PushButtonResetStats_MouseExit(QPushButton *) {
    hideHelp();
}
void Window1::PopupMenuRadiosondeType_MouseEnter(QComboBox *) {
    showHelp("Type of radiosonde to decode");
}
void Window1::PopupMenuRadiosondeType_MouseExit(QComboBox *) {
    hideHelp();
}
void Window1::TextFieldLatitude_MouseEnter(QLineEdit *) {
    showHelp("Your latitude as a decimal number, south is negative");
}
void Window1::TextFieldLatitude_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::TextFieldLongitude_MouseEnter(QLineEdit *) {
    showHelp("Your longitude as a decimal number, west is negative");
}
void Window1::TextFieldLongitude_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::TextFieldAltitude_MouseEnter(QLineEdit *) {
    showHelp("Your altitude in meters");
}
void Window1::TextFieldAltitude_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::TextFieldMaxDistance_MouseEnter(QLineEdit *) {
    showHelp("Maximum allowed distance of received messages, in km");
}
void Window1::TextFieldMaxDistance_MouseExit(QLineEdit *) {
    hideHelp();
}
void Window1::TextFieldMaxAltitude_MouseEnter(QLineEdit *) {
    showHelp("Maximum allowed altitude of received messages, in m");
}
void Window1::TextFieldMaxAltitude_MouseExit(QLineEdit *) {
    hideHelp();
}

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
    // focused they do nothing. However the menu was opened, the field has its
    // selection while the menu is open and the focus again when the command runs.
    bindTextEditing(this, EditUndo(), [](QLineEdit *f) { f->undo(); });
    bindTextEditing(this, EditCut(), [](QLineEdit *f) { f->cut(); });
    bindTextEditing(this, EditCopy(), [](QLineEdit *f) { f->copy(); });
    bindTextEditing(this, EditPaste(), [](QLineEdit *f) { f->paste(); });
    bindTextEditing(this, EditClear(), [](QLineEdit *f) {
        if (f->hasSelectedText())
            f->del();
    });
    bindTextEditing(this, EditSelectAll(), [](QLineEdit *f) { f->selectAll(); });
    for (QLineEdit *field : findChildren<QLineEdit *>())
        new SelectionKeeper(field);

    // F10 opens the first menu from the keyboard; the arrows then move through
    // the menus and their items.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        auto *bar = qobject_cast<QMenuBar *>(menuWidget());
        if (bar && !bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });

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

namespace {
// The content of a picture as the clipboard takes it: the raster as drawn, or
// a vector picture rendered at its size. Null for a picture of another drawing
// implementation.
QImage clipboardImage(const Picture &picture) {
    const auto *qt = dynamic_cast<const QtPicture *>(&picture);
    if (!qt)
        return {};
    return qt->depth() == 0 ? qt->toImage() : qt->image();
}
} // namespace

// Copies the picture last drawn on the selected page, as it was drawn: a pan,
// zoom or resize since then shows only after the next paint. The History page
// has no picture, and a page whose canvas has not painted yet has none either;
// the clipboard is then left as it was.
bool Window1::_EditCopyImage_Action() {
    const std::shared_ptr<Picture> *picture = nullptr;
    switch (TabPanel1 ? TabPanel1->currentIndex() : -1) {
    case 0:
        picture = &demodPicture;
        break;
    case 2:
        picture = &mapPicture;
        break;
    case 3:
        picture = &altitudePicture;
        break;
    case 4:
        picture = &ascentPicture;
        break;
    default:
        break;
    }
    if (!picture || !*picture)
        return true;
    const QImage image = clipboardImage(**picture);
    if (!image.isNull())
        clipboard().setImage(image);
    return true;
}

// The product page's address and the version are fixed when the application is built.
bool App::_EditAboutTolvane_Action(int64_t) {
    const QString text = QStringLiteral("Quillmark Tolvane ") + QStringLiteral(TOLVANE_VERSION);
    const DialogChoice choice =
        dialogs().showNoteWithChoice(text, QStringLiteral("OK"), QStringLiteral("Visit Website"));
    if (choice == DialogChoice::Alternate)
        webBrowser().openAddress(QStringLiteral(TOLVANE_PRODUCT_URL));
    return true;
}
