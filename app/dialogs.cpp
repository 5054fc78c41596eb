#include "app/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class QtDialogs final : public Dialogs {
public:
    void showMessage(const QString &text) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolvane"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

Dialogs *&installed() {
    static Dialogs *d = nullptr;
    return d;
}

} // namespace

Dialogs &dialogs() {
    static QtDialogs qtDialogs;
    Dialogs *d = installed();
    return d ? *d : qtDialogs;
}

void setDialogs(Dialogs *d) {
    installed() = d;
}
