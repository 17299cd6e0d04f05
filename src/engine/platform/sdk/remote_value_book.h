// The remote settings' bookkeeping every backend shares, whatever fetches for it (a file,
// curl on a worker, the browser's fetch): the defaults, the last good fetch not yet
// activated, the active values, the fetch's status, and who waits for the fetch under way.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/remote_config.h"

namespace zv {

struct RemoteValueBook {
    RemoteValues defaults;
    std::optional<RemoteValues> fetched;  // last successful fetch, not yet activated
    RemoteValues active;                  // the activated fetch
    RemoteConfigInfo info;
    bool inFlight = false;
    std::vector<std::function<void()>> waiting;

    // A fetch asked for. False when none is to start: one is under way (`done` hears its
    // answer) or the last good one is younger than the cache allows (`done` runs next
    // frame). True: the caller starts one; `done` waits for it.
    bool BeginFetch(int64_t cacheExpirationSeconds, std::function<void()> done);
    // The fetch's answer: the values of a good one are kept for activation, a failed one
    // logs why; either way everyone waiting hears it.
    void Complete(bool ok, RemoteValues values, const std::string& error, const std::string& warning);
    // Quit: the fetch under way answers nobody.
    void Abandon();
    RemoteValues AllValues() const;
};

// IRemoteConfig::ActivateAsync for a book: next frame, the fetched values become the
// active ones; `done` hears whether they changed. A book gone by then changes nothing.
void ActivateBookAsync(std::weak_ptr<RemoteValueBook> book, std::function<void(bool)> done);

}  // namespace zv
