/*
 * Builds the plain-text messages for a failed start-up and shows one in a modal critical box;
 * runStartupStep picks engineMissingMessage or startupFailureMessage by exception type and hands
 * the text to its notice.
 */
#include "engine/startup_failure.h"

#include <QMessageBox>

QString engineMissingMessage(const EngineMissing &e) {
    QString text = QStringLiteral("Tolvane cannot start: its decoder engine is missing or incomplete.\n\n"
                                  "Library: ") +
                   QString::fromLocal8Bit(e.libraryPath()) + QStringLiteral("\nEntry point: ") +
                   QString::fromStdString(e.entryPoint());
    if (!e.reason().empty())
        text += QStringLiteral("\n\n") + QString::fromLocal8Bit(e.reason());
    return text;
}

QString startupFailureMessage(const char *what) {
    return QStringLiteral("Tolvane cannot start.\n\n") +
           QString::fromLocal8Bit(what ? what : "unknown failure");
}

void showStartupFailureBox(const QString &text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tolvane"), text, QMessageBox::Ok);
    // Plain text keeps a path or reason that looks like markup from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
