// Scriptable remote config for tests and the automation script. A fetch answers as
// scripted, whatever the cache expiration (which is recorded). Until scripted, fetches
// fail, as on a device without network.
// Words (after "fake remoteconfig"):
//   succeed JSON   later fetches succeed with these values: a JSON object of key →
//                  number, boolean or string (the words after "succeed" are joined with
//                  spaces, so the object may be split across words)
//   fail           later fetches fail
//   frames N       answers arrive N frames after the call (1 or more; default 1)
//   clear          back to the start: no defaults, nothing fetched or active, fetches fail
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/remote_config.h"

namespace zv {

class FakeRemoteConfig final : public IRemoteConfig {
  public:
    static constexpr const char* kName = "remoteconfig";

    void SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) override;
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) override;
    RemoteConfigInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool)> done) override;
    RemoteValues AllValues() const override;

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;

    // Scripting from code: fetches succeed with `values`, or (nullopt) fail.
    void SetFetchResult(std::optional<RemoteValues> values) { next_ = std::move(values); }
    int frames = 1;

    // What the game asked for.
    int setDefaultsCalls = 0;
    int fetchCalls = 0;
    int activateCalls = 0;
    std::optional<int64_t> lastCacheExpiration;

  private:
    std::optional<RemoteValues> next_;     // what a fetch returns; empty = failure
    std::optional<RemoteValues> fetched_;  // fetched, not yet activated
    RemoteValues defaults_;
    RemoteValues active_;
    RemoteConfigInfo info_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
