#pragma once
// What the application does when start-up fails: a missing or incomplete decoder
// engine, or any other failure before the window is running. The user is shown a
// message (behind a function, so tests answer it) and the process ends with a
// non-zero status.
//
// Start-up (app/) uses it like this:
//
//     LibraryEngine engine;
//     const auto notice = [](const QString &text) { showStartupFailureBox(text); };
//     if (int status = runStartupStep("engine check", notice, [&] { engine.requireAllEntryPoints(); }))
//         return status;
//     ... create the window ...
//     if (int status = runStartupStep("window open", notice, [&] { window.Event_Open(); }))
//         return status;

#include "engine/engine_link.h"
#include "engine/guard.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The exit status of a failed start-up.
inline constexpr int kStartupFailureStatus = 1;

// The message for a missing engine library or entry point. It names the
// library's path and the entry point.
QString engineMissingMessage(const EngineMissing &e);

// The message for any other start-up failure.
QString startupFailureMessage(const char *what);

// Shows the start-up failure message in a modal message box.
void showStartupFailureBox(const QString &text);

// Runs one start-up step. When it fails, the failure is reported to stderr and
// `notice` is shown its message; the result is then kStartupFailureStatus, and 0
// when the step finished.
template <typename F>
int runStartupStep(const char *where, const std::function<void(const QString &)> &notice, F &&step) {
    QString message;
    try {
        std::forward<F>(step)();
        return 0;
    } catch (const EngineMissing &e) {
        reportHandlerFailure(where, e.what());
        message = engineMissingMessage(e);
    } catch (const std::exception &e) {
        reportHandlerFailure(where, e.what());
        message = startupFailureMessage(e.what());
    } catch (...) {
        reportHandlerFailure(where, "unknown failure");
        message = startupFailureMessage("unknown failure");
    }
    if (notice)
        notice(message);
    return kStartupFailureStatus;
}
