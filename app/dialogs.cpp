/*
 * Provides Qt's message boxes and a switch that lets an installed Dialogs object replace them:
 * dialogs() returns the installed object when one is set, otherwise one static QtDialogs. Both
 * boxes are modal, parented to the active window, and show their text as plain text, so markup in
 * it is shown literally.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolvane"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    DialogChoice showNoteWithChoice(const QString &text, const QString &defaultCaption,
                                    const QString &alternateCaption) override {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tolvane"), text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        QPushButton *byDefault = box.addButton(defaultCaption, QMessageBox::AcceptRole);
        QPushButton *alternate = box.addButton(alternateCaption, QMessageBox::ActionRole);
        box.setDefaultButton(byDefault);
        // Escape and the window's close button count as the default button.
        box.setEscapeButton(byDefault);
        box.exec();
        // The alternate button is checked first. Any result that is neither the alternate nor the
        // default button yields Dismissed.
        if (box.clickedButton() == alternate)
            return DialogChoice::Alternate;
        return box.clickedButton() == byDefault ? DialogChoice::Default : DialogChoice::Dismissed;
    }
};

// Function-local static, so the pointer starts as null on first use whatever order other files
// initialise in.
Dialogs *&installed() {
    static Dialogs *d = nullptr;
    return d;
}

} // namespace

DialogChoice Dialogs::showNoteWithChoice(const QString &, const QString &, const QString &) {
    return DialogChoice::Dismissed;
}

Dialogs &dialogs() {
    static QtDialogs qtDialogs;
    Dialogs *d = installed();
    return d ? *d : qtDialogs;
}

void setDialogs(Dialogs *d) {
    installed() = d;
}
