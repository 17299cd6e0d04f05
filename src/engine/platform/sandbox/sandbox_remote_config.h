// Desktop remote config. The server's values are a JSON object of key → number, boolean
// or string, taken from a source string:
//   "http://…" or "https://…"  fetched with libcurl on a worker thread (10 s timeout,
//                              at most 3 redirects, http and https only, 1 MiB at most;
//                              the library is opened on the first such fetch, and a
//                              missing one makes a failed fetch);
//   anything else              a file path, opened as a file and nothing more
//                              (default <dataDir>/remote_config.json).
// A missing file, unreadable JSON, an HTTP error or no network make a failed fetch: one
// log line, status Failure, and the fetched and active values stay as they were.
// The answer is parsed on the worker; completions run on the main thread through the
// engine's queue. Cancel() (also run when destroyed) stops a running transfer at once and
// joins the worker: the app calls it before the engine goes, and after it the worker never
// posts again.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/sdk/remote_config.h"

namespace zv {

class SandboxRemoteConfig final : public IRemoteConfig {
  public:
    explicit SandboxRemoteConfig(const std::string& dataDir, const std::string& source = {});
    ~SandboxRemoteConfig() override;
    SandboxRemoteConfig(const SandboxRemoteConfig&) = delete;
    SandboxRemoteConfig& operator=(const SandboxRemoteConfig&) = delete;

    void SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) override;
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) override;
    RemoteConfigInfo Info() const override;
    void ActivateAsync(std::function<void(bool)> done) override;
    RemoteValues AllValues() const override;

    // Quit: aborts a pending fetch (its callbacks never run; one log line says so) and
    // joins the worker. Never waits on the network.
    void Cancel();

    const std::string& source() const { return source_; }
    bool sourceIsUrl() const;

    static constexpr long kTimeoutSeconds = 10;
    static constexpr size_t kMaxBytes = 1 << 20;

    struct State;
    struct Handoff;

  private:
    std::string source_;
    std::shared_ptr<State> state_;
    std::shared_ptr<Handoff> handoff_;
    std::thread worker_;
};

}  // namespace zv
