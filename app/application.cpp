#include "app/application.h"

#include "app/app.h"
#include "app/main_window.h"
#include "engine/engine_link.h"
#include "engine/startup_failure.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <cstdlib>

namespace {
// The exit status when there is no display to open.
constexpr int kNoDisplayStatus = 2;

// Qt aborts when it cannot reach a display; say so plainly instead.
bool haveDisplay() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QtMessageHandler qtHandler = nullptr;

// Installed while the Qt application object opens the display. A fatal message
// then means that no display could be opened (DISPLAY names a server that is
// not there, say): Qt would abort with a core dump, so the process reports it
// and ends with the no-display status instead. Other messages pass on.
void displayOpeningHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtFatalMsg) {
        if (qtHandler)
            qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\ntolvane: the display could not be opened; Tolvane needs a graphical session.\n",
                 message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
}
} // namespace

void applyControlsFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

int runTolvane(int argc, char **argv) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "tolvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "Tolvane needs a graphical session.\n");
        return kNoDisplayStatus;
    }
    qtHandler = qInstallMessageHandler(displayOpeningHandler);
    QApplication qtApp(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    applyControlsFont();

    // A missing library or entry point is reported, naming both, before any
    // window opens; the process then ends with a non-zero status.
    const auto notice = [](const QString &text) { showStartupFailureBox(text); };
    LibraryEngine engine;
    if (int status = runStartupStep("engine check", notice, [&] { engine.requireAllEntryPoints(); }))
        return status;
    app().engine = &engine;

    if (int status = runStartupStep("App.Event_Open", notice, [] { app().Event_Open(); })) {
        releaseMainWindow();
        return status;
    }
    const int status = qtApp.exec();
    // The window goes before the Qt application object that its widgets need
    // and before the engine link it holds.
    releaseMainWindow();
    return status;
}
