/*
 * Holds the single handler observer and calls it, when one is set, each time runHandler starts a
 * handler.
 */
#include "app/handler_guard.h"

#include <utility>

namespace {
std::function<void(const char *)> &observer() {
    static std::function<void(const char *)> o;
    return o;
}
} // namespace

void setHandlerObserver(std::function<void(const char *)> o) {
    observer() = std::move(o);
}

namespace detail {
void notifyHandler(const char *handler) {
    if (observer())
        observer()(handler);
}
} // namespace detail
