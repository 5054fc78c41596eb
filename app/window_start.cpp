// Start-up and quit of the main window, and the preferences file.

#include "app/main_window.h"

#include <memory>

namespace {
std::unique_ptr<Window1> &theWindow() {
    static std::unique_ptr<Window1> w;
    return w;
}
} // namespace

Window1 &mainWindow() {
    std::unique_ptr<Window1> &w = theWindow();
    if (!w) {
        w = std::make_unique<Window1>();
        w->Event_Open();
        w->StartTimers();
    }
    return *w;
}

void releaseMainWindow() {
    theWindow().reset();
}

// ---- Start-up and quit -------------------------------------------------------------

void Window1::Event_Open() {}

bool Window1::Event_CancelClose(bool) {
    return false;
}

// ---- Preferences file ----------------------------------------------------------------

void Window1::ReadPrefs() {}

void Window1::WritePrefs() {}
