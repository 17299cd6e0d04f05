#include "platform/sandbox/sandbox_remote_config.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"
#include "platform/sdk/time_text.h"

namespace zv {

namespace {

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
};

bool IsUrl(const std::string& s) { return s.starts_with("http://") || s.starts_with("https://"); }

FetchResult ReadFile(const std::string& path) {
    FetchResult r;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        r.error = "cannot read " + path + ": " + ec.message();
        return r;
    }
    if (size > SandboxRemoteConfig::kMaxBytes) {
        r.error = path + " is larger than 1 MiB";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        r.error = "cannot read " + path;
        return r;
    }
    r.ok = true;
    r.body = text.str();
    return r;
}

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > SandboxRemoteConfig::kMaxBytes) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

// Runs on the worker thread: touches nothing but its own locals.
FetchResult HttpGet(const std::string& url) {
    FetchResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start an HTTP request";
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, SandboxRemoteConfig::kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, SandboxRemoteConfig::kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM timeouts
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zevora");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        r.error = url + ": " + (errorText[0] ? errorText : curl_easy_strerror(code));
        r.body.clear();
        return r;
    }
    if (status < 200 || status >= 300) {
        r.error = url + ": HTTP status " + std::to_string(status);
        r.body.clear();
        return r;
    }
    r.ok = true;
    return r;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Only ever touched on the main thread.
struct SandboxRemoteConfig::State {
    std::string source;
    RemoteValues defaults;
    std::optional<RemoteValues> fetched;  // last successful fetch, not yet activated
    RemoteValues active;                  // the activated fetch
    RemoteConfigInfo info;
    bool inFlight = false;
    std::vector<std::function<void()>> waiting;

    void Complete(const FetchResult& result) {
        RemoteValues values;
        std::string error = result.error;
        if (result.ok && !ParseRemoteValues(result.body, &values, &error)) error = source + ": " + error;
        if (result.ok && error.empty()) {
            fetched = std::move(values);
            info.lastFetchStatus = FetchStatus::Success;
            info.lastFetchTime = ServiceUtcNow();
        } else {
            Log::Warning("REMOTE CONFIG: fetch failed, values unchanged: " + error);
            info.lastFetchStatus = FetchStatus::Failure;
        }
        inFlight = false;
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (auto& fn : callbacks)
            if (fn) fn();
    }
};

SandboxRemoteConfig::SandboxRemoteConfig(const std::string& dataDir, const std::string& source)
    : source_(source.empty() ? dataDir + "/remote_config.json" : source), state_(std::make_shared<State>()) {
    state_->source = source_;
}

SandboxRemoteConfig::~SandboxRemoteConfig() {
    if (worker_.joinable()) worker_.join();
}

bool SandboxRemoteConfig::sourceIsUrl() const { return IsUrl(source_); }

void SandboxRemoteConfig::SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) {
    state_->defaults = defaults;
    if (done) PostAfterFrames(1, std::move(done));
}

void SandboxRemoteConfig::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) {
    State& s = *state_;
    if (s.inFlight) {  // one request at a time; later callers hear the same answer
        s.waiting.push_back(std::move(done));
        return;
    }
    if (cacheExpirationSeconds > 0 && s.info.lastFetchStatus == FetchStatus::Success &&
        ServiceUtcNow() - s.info.lastFetchTime < cacheExpirationSeconds * kTicksPerSecond) {
        if (done) PostAfterFrames(1, std::move(done));
        return;
    }
    s.inFlight = true;
    s.info.lastFetchStatus = FetchStatus::Pending;
    s.waiting.push_back(std::move(done));

    std::weak_ptr<State> weak = state_;
    auto complete = [weak](const FetchResult& result) {
        if (auto state = weak.lock()) state->Complete(result);
    };
    Engine* engine = Engine::currentPtr();
    if (!IsUrl(source_)) {
        FetchResult result = ReadFile(source_);
        PostAfterFrames(1, [complete, result] { complete(result); });
        return;
    }
    InitCurlOnce();
    if (!engine) {  // no frame loop to come back to: fetch here and answer at once
        FetchResult result = HttpGet(source_);
        PostAfterFrames(1, [complete, result] { complete(result); });
        return;
    }
    if (worker_.joinable()) worker_.join();  // the previous fetch has already answered
    worker_ = std::thread([engine, complete, url = source_] {
        FetchResult result = HttpGet(url);
        PostAfterFrames(*engine, 1, [complete, result] { complete(result); });
    });
}

RemoteConfigInfo SandboxRemoteConfig::Info() const { return state_->info; }

void SandboxRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    std::weak_ptr<State> weak = state_;
    PostAfterFrames(1, [weak, done = std::move(done)] {
        bool changed = false;
        if (auto state = weak.lock(); state && state->fetched) {
            changed = *state->fetched != state->active;
            state->active = std::move(*state->fetched);
            state->fetched.reset();
        }
        if (done) done(changed);
    });
}

RemoteValues SandboxRemoteConfig::AllValues() const {
    RemoteValues all = state_->defaults;
    for (const auto& [key, value] : state_->active) all[key] = value;
    return all;
}

}  // namespace zv
