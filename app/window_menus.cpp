// The menu side of the main window: the menu and item accessors, the binding of
// the window's menu commands, menu enabling, hover help, Copy Image and About.

#include "app/app.h"
#include "app/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

void Window1::AddMenuHandlers() {}

void Window1::Event_EnableMenuItems() {}

// ---- Copy Image and About ------------------------------------------------------------------

bool Window1::_EditCopyImage_Action() {
    return true;
}

bool App::_EditAboutTolvane_Action(int64_t) {
    return true;
}
