#pragma once
// The guard around every event handler and timer tick: a failure never crosses
// Qt's event loop. It is caught, reported to stderr and the rest of the handler
// is abandoned; the next event runs normally.

#include <exception>
#include <functional>
#include <string>
#include <utility>

// Reports a failure that ended a handler: one line "tolvane: <where>: <what>" on
// stderr. A place that keeps failing with the same text (a timer tick that fails
// 40 times a second) is reported once, until it finishes once or fails otherwise.
void reportHandlerFailure(const char *where, const char *what);

// Tells the reporter that the handler at `where` finished, so that its next
// failure is reported again.
void noteHandlerFinished(const char *where);

// Replaces the stderr output of reportHandlerFailure (tests capture it); an empty
// function restores stderr.
void setHandlerFailureSink(std::function<void(const std::string &line)> sink);

// Runs `body` for the handler or tick named `where`. Returns true when it
// finished, false when it failed; a failure is reported and goes no further.
template <typename F> bool runGuarded(const char *where, F &&body) noexcept {
    try {
        std::forward<F>(body)();
        noteHandlerFinished(where);
        return true;
    } catch (const std::exception &e) {
        reportHandlerFailure(where, e.what());
    } catch (...) {
        reportHandlerFailure(where, "unknown failure");
    }
    return false;
}
