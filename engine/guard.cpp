/*
 * Keeps one process-wide record, under a mutex, of the last failure text reported for each place,
 * so that repeats of the same text are skipped until that place finishes or fails differently;
 * lines go to a replaceable sink or to stderr.
 */
#include "engine/guard.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
struct Reporter {
    std::mutex mutex;
    std::map<std::string, std::string> lastFailure; // place -> text last reported there
    std::function<void(const std::string &)> sink;
};

Reporter &reporter() {
    static Reporter r;
    return r;
}
} // namespace

void reportHandlerFailure(const char *where, const char *what) {
    Reporter &r = reporter();
    const std::string place = where ? where : "handler";
    const std::string text = what ? what : "unknown failure";
    // The sink is copied under the lock and called after the lock is released, so a sink that
    // reports again or replaces the sink cannot deadlock on the mutex.
    std::function<void(const std::string &)> sink;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.lastFailure.find(place);
        if (it != r.lastFailure.end() && it->second == text)
            return;
        r.lastFailure[place] = text;
        sink = r.sink;
    }
    const std::string line = "tolvane: " + place + ": " + text;
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

void noteHandlerFinished(const char *where) {
    Reporter &r = reporter();
    std::lock_guard lock(r.mutex);
    if (!r.lastFailure.empty())
        r.lastFailure.erase(where ? where : "handler");
}

void setHandlerFailureSink(std::function<void(const std::string &line)> sink) {
    Reporter &r = reporter();
    std::lock_guard lock(r.mutex);
    r.sink = std::move(sink);
}
