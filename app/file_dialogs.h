#pragma once
// The open and save file dialogs sit behind this interface so that tests choose
// files instead of blocking on a dialog nobody answers. The application uses
// Qt's file dialogs; a test installs its own with setFileDialogs().

#include <QString>

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for an existing file to read; "" when the user cancelled.
    virtual QString chooseFileToOpen(const QString &prompt) = 0;
    // Asks where to write a file, proposing `suggestedName`; "" when the user
    // cancelled.
    virtual QString chooseFileToSave(const QString &title, const QString &prompt,
                                     const QString &suggestedName) = 0;
};

// The file dialogs in use: Qt's unless a test installed others.
FileDialogs &fileDialogs();
// Installs `d` (not owned) as the file dialogs in use; nullptr restores Qt's.
void setFileDialogs(FileDialogs *d);
