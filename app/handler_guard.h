#pragma once
// Every event handler and timer tick of the main window runs through runHandler():
// an exception never crosses Qt's event loop; it is reported once on stderr and
// ends only that handler. Tests can watch which handlers run through an observer.

#include <exception>
#include <functional>
#include <type_traits>

// Called with the handler's name each time a bound handler starts. Pass an empty
// function to stop observing.
void setHandlerObserver(std::function<void(const char *handler)> observer);

namespace detail {
void notifyHandler(const char *handler);
void reportHandlerFailure(const char *handler, const char *what);
} // namespace detail

// Runs `body` as the handler `name`. When it throws, the failure is reported and a
// value-initialised result (false for a Boolean handler) is returned.
template <class F> auto runHandler(const char *name, F &&body) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    detail::notifyHandler(name);
    try {
        return body();
    } catch (const std::exception &e) {
        detail::reportHandlerFailure(name, e.what());
    } catch (...) {
        detail::reportHandlerFailure(name, nullptr);
    }
    if constexpr (!std::is_void_v<R>)
        return R{};
}
