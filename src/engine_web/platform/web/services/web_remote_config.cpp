#include "platform/web/services/web_remote_config.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"
#include "platform/sdk/remote_value_book.h"

namespace zv {

struct WebRemoteConfig::State : RemoteValueBook {
    std::string source;
    emscripten_fetch_t* request = nullptr;

    void Complete(bool ok, const std::string& body, std::string error) {
        RemoteValues values;
        std::string warning;
        if (ok && !ParseRemoteValues(body, &values, &error, &warning)) {
            ok = false;
            error = source + ": " + error;
        }
        RemoteValueBook::Complete(ok, std::move(values), error, warning);
    }
};

namespace {

// The request holds a weak reference to the state: a config gone before the answer
// hears nothing. A cancelled request is left to finish (or time out) on its own and only
// then closed: closing one in flight aborts it, and the aborted request still calls a
// handler later with the freed request.
struct Pending {
    std::weak_ptr<WebRemoteConfig::State> state;
    bool cancelled = false;
};

void Finish(emscripten_fetch_t* fetch, bool ok, std::string error) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    if (!pending) return;
    // A close calls the error handler again at once: it finds nothing.
    fetch->userData = nullptr;
    if (pending->cancelled) {
        delete pending;
        emscripten_fetch_close(fetch);
        return;
    }
    std::string body;
    if (ok && fetch->numBytes > WebRemoteConfig::kMaxBytes) {
        ok = false;
        error = "the answer is larger than " + std::to_string(WebRemoteConfig::kMaxBytes) + " bytes";
    } else if (ok) {
        body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    auto state = pending->state.lock();
    delete pending;
    emscripten_fetch_close(fetch);
    if (!state) return;
    state->request = nullptr;
    state->Complete(ok, body, std::move(error));
}

void OnSuccess(emscripten_fetch_t* fetch) {
    if (fetch->status >= 200 && fetch->status < 300) {
        Finish(fetch, true, {});
        return;
    }
    std::string url = fetch->url ? fetch->url : "";
    Finish(fetch, false, url + ": HTTP " + std::to_string(fetch->status));
}

void OnError(emscripten_fetch_t* fetch) {
    std::string url = fetch->url ? fetch->url : "";
    std::string why =
        fetch->status ? "HTTP " + std::to_string(fetch->status) : "no answer (network or timeout)";
    Finish(fetch, false, url + ": " + why);
}

}  // namespace

WebRemoteConfig::WebRemoteConfig(const std::string& source)
    : source_(source.empty() ? "remote_config.json" : source), state_(std::make_shared<State>()) {
    state_->source = source_;
}

WebRemoteConfig::~WebRemoteConfig() {
    Cancel();
}

void WebRemoteConfig::Cancel() {
    if (!state_->request) return;
    auto* pending = static_cast<Pending*>(state_->request->userData);
    Log::Message("REMOTE CONFIG: the game is quitting; the pending fetch was cancelled");
    pending->cancelled = true;  // its answer closes it and reaches nobody
    state_->request = nullptr;
    state_->Abandon();
}

void WebRemoteConfig::SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) {
    state_->defaults = defaults;
    if (done) PostAfterFrames(1, std::move(done));
}

void WebRemoteConfig::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) {
    State& s = *state_;
    if (!s.BeginFetch(cacheExpirationSeconds, std::move(done))) return;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Straight to the network: without REPLACE the browser first looks in emscripten's
    // IndexedDB cache and starts the request only when that lookup answers, which can be
    // after Cancel() closed (and freed) the request, and the late request then reads freed
    // memory. The settings are never cached there anyway.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = new Pending{state_};
    s.request = emscripten_fetch(&attr, source_.c_str());
    if (!s.request) {
        delete static_cast<Pending*>(attr.userData);
        std::weak_ptr<State> weak = state_;
        PostAfterFrames(1, [weak, url = source_] {
            if (auto state = weak.lock())
                state->Complete(false, {}, url + ": the browser refused the request");
        });
    }
}

RemoteConfigInfo WebRemoteConfig::Info() const {
    return state_->info;
}

void WebRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    ActivateBookAsync(state_, std::move(done));
}

RemoteValues WebRemoteConfig::AllValues() const {
    return state_->AllValues();
}

}  // namespace zv
