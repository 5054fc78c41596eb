#include "app/application.h"

#include "app/app.h"
#include "app/main_window.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
// Qt aborts when it cannot reach a display; say so plainly instead.
bool haveDisplay() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
} // namespace

int runTolvane(int argc, char **argv) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "tolvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "Tolvane needs a graphical session.\n");
        return 2;
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    app().Event_Open();
    const int status = qtApp.exec();
    // The window goes before the Qt application object that its widgets need.
    releaseMainWindow();
    return status;
}
