/*
 * Tracks remote values from request to use. BeginFetch decides whether a request is needed and
 * queues the callers, Complete stores the answer and calls them, and ActivateBookAsync moves the
 * stored values into the active set. Fetched values stay out of AllValues until that last step.
 */
#include "platform/sdk/remote_value_book.h"

#include <memory>

#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"
#include "platform/sdk/time_text.h"

namespace zv {

bool RemoteValueBook::BeginFetch(int64_t cacheExpirationSeconds, std::function<void()> done) {
    if (inFlight) {  // one request at a time; later callers hear the same answer
        waiting.push_back(std::move(done));
        return false;
    }
    // With an expiration of 3600, a success 3599 seconds old is reused. After a failure the status
    // is no longer Success, so the next call asks again however recent the last good fetch was.
    if (cacheExpirationSeconds > 0 && info.lastFetchStatus == FetchStatus::Success &&
        ServiceUtcNow() - info.lastFetchTime < cacheExpirationSeconds * kTicksPerSecond) {
        if (done) PostAfterFrames(1, std::move(done));
        return false;
    }
    inFlight = true;
    info.lastFetchStatus = FetchStatus::Pending;
    waiting.push_back(std::move(done));
    return true;
}

void RemoteValueBook::Complete(bool ok, RemoteValues values, const std::string& error,
                               const std::string& warning) {
    if (!warning.empty()) Log::Warning(warning);
    if (ok) {
        // Replaces an earlier fetch that was never activated.
        fetched = std::move(values);
        info.lastFetchStatus = FetchStatus::Success;
        info.lastFetchTime = ServiceUtcNow();
    } else {
        Log::Warning("REMOTE CONFIG: fetch failed, values unchanged: " + EscapeForLog(error, 400));
        info.lastFetchStatus = FetchStatus::Failure;
    }
    inFlight = false;
    // The list is moved out and the flag cleared first, so a callback may call BeginFetch without
    // changing the list being walked.
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& fn : callbacks)
        if (fn) fn();
}

void RemoteValueBook::Abandon() {
    inFlight = false;
    waiting.clear();
}

RemoteValues RemoteValueBook::AllValues() const {
    RemoteValues all = defaults;
    // A fetched key replaces the default of the same name; other defaults remain.
    for (const auto& [key, value] : active) all[key] = value;
    return all;
}

void ActivateBookAsync(std::weak_ptr<RemoteValueBook> book, std::function<void(bool)> done) {
    PostAfterFrames(1, [book = std::move(book), done = std::move(done)] {
        bool changed = false;
        if (auto b = book.lock(); b && b->fetched) {
            // Compared before the move empties the fetched set. The reset after it makes a second
            // activation without a new fetch report false.
            changed = *b->fetched != b->active;
            b->active = std::move(*b->fetched);
            b->fetched.reset();
        }
        if (done) done(changed);
    });
}

}  // namespace zv
