// The browser's remote config: the server's values (a JSON object of key → number,
// boolean or string, as on the desktop) fetched over HTTP with the browser's own fetch
// (emscripten's fetch API): 10 s timeout, 1 MiB at most, answered on the main thread.
// The source is an http(s) address or an address relative to the page; empty means the
// site's remote_config.json. A failed fetch (no file, an HTTP error, unreadable JSON, no
// network) is one log line, status Failure, values unchanged. Cancel() (also run when
// destroyed) drops a pending request: its answer reaches nobody.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/remote_config.h"

struct emscripten_fetch_t;

namespace zv {

class WebRemoteConfig final : public IRemoteConfig {
  public:
    explicit WebRemoteConfig(const std::string& source = {});
    ~WebRemoteConfig() override;
    WebRemoteConfig(const WebRemoteConfig&) = delete;
    WebRemoteConfig& operator=(const WebRemoteConfig&) = delete;

    void SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) override;
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) override;
    RemoteConfigInfo Info() const override;
    void ActivateAsync(std::function<void(bool)> done) override;
    RemoteValues AllValues() const override;

    void Cancel();
    const std::string& source() const { return source_; }

    static constexpr unsigned kTimeoutMs = 10000;
    static constexpr size_t kMaxBytes = 1 << 20;

    struct State;

  private:
    std::string source_;
    std::shared_ptr<State> state_;
};

}  // namespace zv
