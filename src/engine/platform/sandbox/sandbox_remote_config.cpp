#include "platform/sandbox/sandbox_remote_config.h"

#include <atomic>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "platform/engine.h"
#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/sandbox/curl_library.h"
#include "platform/sdk/main_thread.h"
#include "platform/sdk/remote_value_book.h"

namespace zv {

namespace {

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
};

// Schemes are case-insensitive ("HTTP://" is an address, not a file name).
bool IsUrl(const std::string& s) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (s.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        return true;
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}

// A fetch's answer as the main thread takes it: parsed already.
struct ParsedFetch {
    bool ok = false;
    RemoteValues values;
    std::string error;    // why it failed
    std::string warning;  // values left out of a good answer
};

ParsedFetch ParseFetch(const FetchResult& result, const std::string& source) {
    ParsedFetch p;
    p.error = result.error;
    if (!result.ok) return p;
    if (!ParseRemoteValues(result.body, &p.values, &p.error, &p.warning)) {
        p.error = source + ": " + p.error;
        return p;
    }
    p.ok = true;
    return p;
}

FetchResult ReadFile(const std::string& path) {
    FetchResult r;
    std::error_code ec;
    // Only a regular file has a size worth asking; anything else is refused below.
    bool regular = std::filesystem::is_regular_file(path, ec);
    if (regular && std::filesystem::file_size(path, ec) > SandboxRemoteConfig::kMaxBytes) {
        r.error = path + " is larger than 1 MiB";
        return r;
    }
    // A FIFO or device in its place is refused without waiting on it; a read error says why.
    std::string why;
    if (!ReadRegularFile(path, r.body, &why)) {
        r.error = "cannot read " + why;
        return r;
    }
    if (r.body.size() > SandboxRemoteConfig::kMaxBytes) {  // grew since its size was taken
        r.body.clear();
        r.error = path + " is larger than 1 MiB";
        return r;
    }
    r.ok = true;
    return r;
}

int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;  // non-zero aborts the transfer
}

struct Body {
    std::string text;
    bool tooLarge = false;
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->text.size() + n > SandboxRemoteConfig::kMaxBytes) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->text.append(data, n);
    return n;
}

// Runs on the worker thread: touches nothing but its own locals and `stop`, which ends the
// transfer within a fraction of a second once set.
FetchResult HttpGet(const std::string& url, const std::atomic<bool>& stop) {
    FetchResult r;
    const CurlLibrary* lib = Curl();
    if (!lib) {
        r.error = url + ": no HTTP library (libcurl.so.4)";
        return r;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        r.error = "cannot start an HTTP request";
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, SandboxRemoteConfig::kTimeoutSeconds);
    lib->easySetopt(curl, CURLOPT_TIMEOUT, SandboxRemoteConfig::kTimeoutSeconds);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM timeouts
    lib->easySetopt(curl, CURLOPT_USERAGENT, "Zevora");
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    Body body;
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &body);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &stop);
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode code = lib->easyPerform(curl);
    long status = 0;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easyCleanup(curl);
    if (code != CURLE_OK) {
        // curl's own words mislead for these; say what happened.
        if (body.tooLarge)
            r.error = url + ": the answer is larger than 1 MiB";
        else if (code == CURLE_OUT_OF_MEMORY)
            r.error = url + ": the answer's headers are too large";
        else if (code == CURLE_ABORTED_BY_CALLBACK && stop)
            r.error = url + ": cancelled";
        else
            r.error = url + ": " + (errorText[0] ? errorText : lib->easyStrerror(code));
        return r;
    }
    if (status < 200 || status >= 300) {
        r.error = url + ": HTTP status " + std::to_string(status);
        return r;
    }
    r.ok = true;
    r.body = std::move(body.text);
    return r;
}

}  // namespace

// What the worker shares with the main thread: the stop flag, and the engine to post to,
// which is cleared (under the lock) before anything the worker touches goes away.
struct SandboxRemoteConfig::Handoff {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    Engine* engine = nullptr;
};

// Only ever touched on the main thread.
struct SandboxRemoteConfig::State : RemoteValueBook {
    void Complete(ParsedFetch& result) {
        RemoteValueBook::Complete(result.ok, std::move(result.values), result.error, result.warning);
    }
};

SandboxRemoteConfig::SandboxRemoteConfig(const std::string& dataDir, const std::string& source)
    : source_(source.empty() ? dataDir + "/remote_config.json" : source), state_(std::make_shared<State>()) {}

SandboxRemoteConfig::~SandboxRemoteConfig() {
    Cancel();
}

void SandboxRemoteConfig::Cancel() {
    if (!worker_.joinable()) return;
    if (handoff_) {
        handoff_->stop = true;
        std::lock_guard lock(handoff_->mutex);
        handoff_->engine = nullptr;
    }
    if (state_->inFlight)
        Log::Message("REMOTE CONFIG: the game is quitting; the pending fetch was cancelled");
    worker_.join();
    state_->Abandon();
}

bool SandboxRemoteConfig::sourceIsUrl() const {
    return IsUrl(source_);
}

void SandboxRemoteConfig::SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) {
    state_->defaults = defaults;
    if (done) PostAfterFrames(1, std::move(done));
}

void SandboxRemoteConfig::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) {
    if (!state_->BeginFetch(cacheExpirationSeconds, std::move(done))) return;

    std::weak_ptr<State> weak = state_;
    auto complete = [weak](ParsedFetch& result) {
        if (auto state = weak.lock()) state->Complete(result);
    };
    Engine* engine = Engine::currentPtr();
    if (!IsUrl(source_)) {
        auto parsed = std::make_shared<ParsedFetch>(ParseFetch(ReadFile(source_), source_));
        PostAfterFrames(1, [complete, parsed] { complete(*parsed); });
        return;
    }
    // Opened (and started) here on the main thread, not on the worker: the first fetch's
    // cost, and its log line if the library is missing.
    Curl();
    if (!engine) {  // no frame loop to come back to: fetch here and answer at once
        std::atomic<bool> never{false};
        auto parsed = std::make_shared<ParsedFetch>(ParseFetch(HttpGet(source_, never), source_));
        PostAfterFrames(1, [complete, parsed] { complete(*parsed); });
        return;
    }
    if (worker_.joinable()) worker_.join();  // the previous fetch has already answered
    handoff_ = std::make_shared<Handoff>();
    handoff_->engine = engine;
    worker_ = std::thread([handoff = handoff_, complete, url = source_] {
        // Parsed here, off the main thread; the values go over whole.
        auto parsed = std::make_shared<ParsedFetch>(ParseFetch(HttpGet(url, handoff->stop), url));
        std::lock_guard lock(handoff->mutex);
        if (handoff->engine && !handoff->stop)
            PostAfterFrames(*handoff->engine, 1, [complete, parsed] { complete(*parsed); });
    });
}

RemoteConfigInfo SandboxRemoteConfig::Info() const {
    return state_->info;
}

void SandboxRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    ActivateBookAsync(state_, std::move(done));
}

RemoteValues SandboxRemoteConfig::AllValues() const {
    return state_->AllValues();
}

}  // namespace zv
