/*
 * Supplies Qt's file dialogs and a switch that lets an installed FileDialogs object replace them:
 * fileDialogs() returns the installed object when set, else one static QtFileDialogs. Both dialogs
 * are modal and parented to the active window.
 */
#include "app/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

class QtFileDialogs final : public FileDialogs {
public:
    QString chooseFileToOpen(const QString &prompt) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), prompt);
    }

    QString chooseFileToSave(const QString &title, const QString &prompt,
                             const QString &suggestedName) override {
        QFileDialog dialog(QApplication::activeWindow(), title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setLabelText(QFileDialog::FileName, prompt);
        dialog.selectFile(suggestedName);
        // A rejected dialog and an accepted one with no selection both give an empty string, the
        // cancel value callers test for.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

FileDialogs *&installed() {
    static FileDialogs *d = nullptr;
    return d;
}

} // namespace

FileDialogs &fileDialogs() {
    static QtFileDialogs qtDialogs;
    FileDialogs *d = installed();
    return d ? *d : qtDialogs;
}

void setFileDialogs(FileDialogs *d) {
    installed() = d;
}
