#pragma once
// Modal dialogs sit behind this interface so that tests answer them instead of
// blocking on a window nobody clicks. The application uses Qt's message boxes;
// a test installs its own with setDialogs().

#include <QString>

// The button that closed a message box with a default and an alternate button.
enum class DialogChoice {
    Default,
    Alternate,
    Dismissed // closed some other way
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with an OK button and `text` shown as plain text;
    // returns when the user dismisses it.
    virtual void showMessage(const QString &text) = 0;
    // A modal message box with the information icon, `text` shown as plain
    // text, a default button captioned `defaultCaption`, a second button
    // captioned `alternateCaption` and no cancel button; returns the button that
    // closed it. Dialogs that cannot ask answer Dismissed.
    virtual DialogChoice showNoteWithChoice(const QString &text, const QString &defaultCaption,
                                            const QString &alternateCaption);
};

// The dialogs in use: Qt's unless a test installed others.
Dialogs &dialogs();
// Installs `d` (not owned) as the dialogs in use; nullptr restores Qt's.
void setDialogs(Dialogs *d);
