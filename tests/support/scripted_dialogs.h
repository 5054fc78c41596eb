#pragma once
// Scripted answers to the application's dialogs, shared by the app tests that
// drive the main window's file commands.

#include "app/dialogs.h"
#include "app/file_dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

// Answers every dialog: messages are recorded (and may run something while
// "open", as the main loop would), file dialogs return scripted paths.
struct ScriptedDialogs final : Dialogs, FileDialogs {
    QStringList messages;
    QStringList prompts;
    std::deque<QString> paths; // one per file dialog; none left is a cancel
    std::function<void(const QString &)> whileOpen;

    void showMessage(const QString &text) override {
        messages << text;
        if (whileOpen)
            whileOpen(text);
    }
    QString chooseFileToOpen(const QString &prompt) override {
        prompts << prompt;
        return next();
    }
    QString chooseFileToSave(const QString &title, const QString &prompt, const QString &suggested) override {
        prompts << title + " | " + prompt + " | " + suggested;
        return next();
    }
    QString next() {
        if (paths.empty())
            return {};
        QString p = paths.front();
        paths.pop_front();
        return p;
    }
};
