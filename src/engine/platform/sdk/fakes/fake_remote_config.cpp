/*
 * Passes remote values through the stages of a real fetch: the scripted result is copied to the
 * fetched set on delivery, and activation moves that set into the active one. AllValues lays the
 * active values over the defaults. Calls are counted at once, while fetch and activation results
 * take effect only when their frame comes, so activation finds only what has arrived by then.
 */
#include "platform/sdk/fakes/fake_remote_config.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"
#include "platform/sdk/time_text.h"

namespace zv {

using namespace fake_words;

void FakeRemoteConfig::SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) {
    ++setDefaultsCalls;
    defaults_ = defaults;
    // The defaults are already in place here; only the callback waits. It does not touch this
    // object, so it carries no lifetime token.
    if (done) PostAfterFrames(frames, std::move(done));
}

void FakeRemoteConfig::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) {
    ++fetchCalls;
    lastCacheExpiration = cacheExpirationSeconds;
    info_.lastFetchStatus = FetchStatus::Pending;
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(frames, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        // The script is read on delivery and stays set, so later fetches return the same values. A
        // failure leaves the last success time and any values not yet activated as they were.
        if (next_) {
            fetched_ = next_;
            info_.lastFetchStatus = FetchStatus::Success;
            info_.lastFetchTime = ServiceUtcNow();
        } else {
            info_.lastFetchStatus = FetchStatus::Failure;
        }
        if (done) done();
    });
}

void FakeRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    ++activateCalls;
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(frames, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        bool changed = false;
        if (fetched_) {
            // The comparison is with the active set, not the defaults, and must precede the move.
            // Activating {A:1} over {A:1} reports false. The reset matters because a moved-from
            // optional still counts as holding a value; with it, a second activation reports false
            // and keeps the active set.
            changed = *fetched_ != active_;
            active_ = std::move(*fetched_);
            fetched_.reset();
        }
        if (done) done(changed);
    });
}

RemoteValues FakeRemoteConfig::AllValues() const {
    RemoteValues all = defaults_;
    // With defaults {A:1, B:2} and active {B:3} the result is {A:1, B:3}. A key missing from a
    // newly activated set falls back to its default.
    for (const auto& [key, value] : active_) all[key] = value;
    return all;
}

bool FakeRemoteConfig::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.empty())
        return Fail(error, "fake remoteconfig: missing a command (succeed JSON, fail, frames N, clear)");
    const std::string& verb = words[0];
    if (verb == "succeed") {
        RemoteValues values;
        std::string why;
        if (words.size() < 2) return Fail(error, "fake remoteconfig: succeed needs a JSON object");
        if (!ParseRemoteValues(Join(words, 1), &values, &why))
            return Fail(error, "fake remoteconfig: succeed needs a JSON object (" + why + ")");
        // Only a fully parsed object replaces the script; bad JSON leaves the earlier one in
        // force.
        next_ = std::move(values);
        return true;
    }
    if (verb == "fail" && words.size() == 1) {
        next_.reset();
        return true;
    }
    if (verb == "frames") {
        int n = 0;
        if (words.size() != 2 || !ParseInt(words[1], &n) || n < 1)
            return Fail(error, "fake remoteconfig: frames needs a whole number of 1 or more");
        frames = n;
        return true;
    }
    if (verb == "clear" && words.size() == 1) {
        next_.reset();
        fetched_.reset();
        defaults_.clear();
        active_.clear();
        info_ = {};
        setDefaultsCalls = fetchCalls = activateCalls = 0;
        lastCacheExpiration.reset();
        return true;
    }
    return Fail(error, "fake remoteconfig: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeRemoteConfig::State() const {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : AllValues()) values[key] = value.StringValue();
    return {{"lastFetchStatus", FetchStatusName(info_.lastFetchStatus)},
            {"lastFetchTime", info_.LastFetchTimeText()},
            {"fetchCalls", fetchCalls},
            {"activateCalls", activateCalls},
            {"values", values}};
}

}  // namespace zv
