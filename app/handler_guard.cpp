#include "app/handler_guard.h"

#include <cstdio>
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

void reportHandlerFailure(const char *handler, const char *what) {
    std::fprintf(stderr, "tolvane: %s failed: %s\n", handler, what ? what : "unknown error");
}
} // namespace detail
