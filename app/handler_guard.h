#pragma once
// Every bound event handler of the main window runs through runHandler(): the
// body runs inside runGuarded() (engine/guard.h), so a failure is reported and
// ends only that handler, and a handler with a result gives a value-initialised
// one (false for a Boolean) when it fails. Tests can watch which handlers run.

#include "engine/guard.h"

#include <functional>
#include <type_traits>

// Called with the handler's name each time a bound handler starts. Pass an empty
// function to stop observing.
void setHandlerObserver(std::function<void(const char *handler)> observer);

namespace detail {
void notifyHandler(const char *handler);
} // namespace detail

template <class F> auto runHandler(const char *name, F &&body) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    detail::notifyHandler(name);
    if constexpr (std::is_void_v<R>) {
        runGuarded(name, std::forward<F>(body));
    } else {
        R result{};
        runGuarded(name, [&] { result = body(); });
        return result;
    }
}
