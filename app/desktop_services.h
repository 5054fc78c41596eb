#pragma once
// The desktop services that Copy Image, About and hover help use: the system
// clipboard, tool tips with the pointer's position, and the default web
// browser. Each sits behind a small interface so that tests record the
// requests; the application uses Qt's, and a test installs its own with the
// matching set function (nullptr restores Qt's).

#include <QPoint>
#include <QString>

class QImage;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's content with the image, as it is.
    virtual void setImage(const QImage &image) = 0;
};

class ToolTips {
public:
    virtual ~ToolTips() = default;
    // Where the pointer is, in global screen coordinates.
    virtual QPoint pointerPosition() = 0;
    // Shows `text` as it is in a tip placed just below a pointer at `pointer`
    // (global screen coordinates), replacing any tip that is showing.
    virtual void showTip(const QString &text, const QPoint &pointer) = 0;
    // Hides the tip, if one is showing.
    virtual void hideTip() = 0;
};

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // Opens the address in the user's default browser; a failure is not reported.
    virtual void openAddress(const QString &address) = 0;
};

Clipboard &clipboard();
void setClipboard(Clipboard *c);
ToolTips &toolTips();
void setToolTips(ToolTips *t);
WebBrowser &webBrowser();
void setWebBrowser(WebBrowser *b);
