#include "app/application.h"

#include <QApplication>
#include <QMainWindow>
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tolvane"));
    window.resize(1130, 570);
    window.show();
    return app.exec();
}
