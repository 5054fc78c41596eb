/*
 * Supplies the Qt implementations of the three desktop services, plus a slot for each service
 * through which a replacement can be installed. Each accessor returns the installed object when
 * one is set, or else a function-local static Qt implementation created on first use. The slot
 * holds the pointer without owning it.
 */
#include "app/desktop_services.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QToolTip>
#include <QUrl>

namespace {

class QtClipboard final : public Clipboard {
public:
    void setImage(const QImage &image) override { QGuiApplication::clipboard()->setImage(image); }
};

class QtToolTips final : public ToolTips {
public:
    QPoint pointerPosition() override { return QCursor::pos(); }
    // Qt places a tip by the cursor's own size below the position it is given.
    void showTip(const QString &text, const QPoint &pointer) override { QToolTip::showText(pointer, text); }
    void hideTip() override { QToolTip::hideText(); }
};

class QtWebBrowser final : public WebBrowser {
public:
    void openAddress(const QString &address) override { QDesktopServices::openUrl(QUrl(address)); }
};

// Each Service type gets its own static pointer, so the clipboard, tip and browser slots are
// independent.
template <class Service> Service *&installed() {
    static Service *s = nullptr;
    return s;
}

} // namespace

Clipboard &clipboard() {
    static QtClipboard qt;
    Clipboard *c = installed<Clipboard>();
    return c ? *c : qt;
}

void setClipboard(Clipboard *c) {
    installed<Clipboard>() = c;
}

ToolTips &toolTips() {
    static QtToolTips qt;
    ToolTips *t = installed<ToolTips>();
    return t ? *t : qt;
}

void setToolTips(ToolTips *t) {
    installed<ToolTips>() = t;
}

WebBrowser &webBrowser() {
    static QtWebBrowser qt;
    WebBrowser *b = installed<WebBrowser>();
    return b ? *b : qt;
}

void setWebBrowser(WebBrowser *b) {
    installed<WebBrowser>() = b;
}
