#pragma once
// Modal dialogs sit behind this interface so that tests answer them instead of
// blocking on a window nobody clicks. The application uses Qt's message boxes;
// a test installs its own with setDialogs().

#include <QString>

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with an OK button and `text` shown as plain text;
    // returns when the user dismisses it.
    virtual void showMessage(const QString &text) = 0;
};

// The dialogs in use: Qt's unless a test installed others.
Dialogs &dialogs();
// Installs `d` (not owned) as the dialogs in use; nullptr restores Qt's.
void setDialogs(Dialogs *d);
