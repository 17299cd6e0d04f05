#include "services/remote_config_handle.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"
#include "services/ab_test_manager.h"

namespace zevora {

namespace {
zv::IRemoteConfig* remoteConfig() {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->remoteConfig : nullptr;
}

// What each integer setting can sensibly be, from the game's own use of it.
struct IntRange {
    int64_t lo, hi;
};
IntRange rangeOf(std::string_view key) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (key == "TARGET_FRAME_RATE") return {1, 240};
    if (key == "ORDER_ITEM") return {std::numeric_limits<int32_t>::min(), kMax};  // 0 or anything else
    return {0, kMax};  // prices, the ad interval: never negative
}

// The number the server meant, when it sent one that is finite and whole.
std::optional<int64_t> wholeNumber(const zv::RemoteValue& v) {
    const auto& data = v.data();
    if (auto* i = std::get_if<int64_t>(&data)) return *i;
    if (std::holds_alternative<bool>(data)) return std::get<bool>(data) ? 1 : 0;
    double d = 0;
    if (auto* f = std::get_if<double>(&data)) {
        d = *f;
    } else if (auto* text = std::get_if<std::string>(&data)) {
        // A string must hold nothing but the number (blanks aside).
        size_t b = text->find_first_not_of(" \t\r\n"), e = text->find_last_not_of(" \t\r\n");
        if (b == std::string::npos) return std::nullopt;
        const char* first = text->data() + b;
        const char* last = text->data() + e + 1;
        if (*first == '+') ++first;
        auto [p, ec] = std::from_chars(first, last, d);
        if (ec != std::errc() || p != last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9e15) return std::nullopt;
    return static_cast<int64_t>(d);
}

// Applies the fetched values in the table's order; a key the fetch lacks, or holding a
// value out of its range, keeps its stored value (one warning).
void applyValues(const zv::RemoteValues& values) {
    for (const TunedSetting& s : kTunedSettings) {
        auto it = values.find(s.remoteKey);
        if (it == values.end()) {
            zv::Log::Warning(std::string("REMOTE: \"") + s.remoteKey +
                             "\" is not in the fetched values - keeping the stored one");
            continue;
        }
        if (s.type == TunedSetting::Type::Integer) {
            IntRange range = rangeOf(s.remoteKey);
            std::optional<int64_t> v = wholeNumber(it->second);
            if (!v || *v < range.lo || *v > range.hi) {
                zv::Log::Warning(std::string("REMOTE: \"") + s.remoteKey +
                                 "\" = " + zv::EscapeForLog(it->second.StringValue(), 60) +
                                 " is not a whole number from " + std::to_string(range.lo) + " to " +
                                 std::to_string(range.hi) + " - keeping the stored one");
                continue;
            }
            ABTestManager::Write(s, static_cast<int32_t>(*v));
        } else {
            // A number beyond any range (1e400) says nothing about on or off.
            const double* d = std::get_if<double>(&it->second.data());
            if (d && !std::isfinite(*d)) {
                zv::Log::Warning(std::string("REMOTE: \"") + s.remoteKey +
                                 "\" = " + zv::EscapeForLog(it->second.StringValue(), 60) +
                                 " is out of range - keeping the stored one");
                continue;
            }
            ABTestManager::Write(s, it->second.BooleanValue());
        }
    }
    // ORDER_ITEM's write does not save; make sure the last value reaches the disk even
    // when the keys after it were missing.
    zv::prefs().Save();
}
}  // namespace

void RemoteConfigHandle::InitSdk(zv::DependencyStatus status) {
    dependencyStatus = status;
    if (status != zv::kDependencyAvailable) {
        zv::Log::Error("Could not resolve all remote config dependencies: " + std::to_string(status));
        return;
    }
    app = remoteConfig() != nullptr;
    SetRemoteConfigDefaults();
}

void RemoteConfigHandle::SetRemoteConfigDefaults() {
    zv::IRemoteConfig* rc = remoteConfig();
    if (!rc) return;
    zv::Weak<RemoteConfigHandle> self(this);
    rc->SetDefaultsAsync({}, [self] {
        if (RemoteConfigHandle* h = self.get()) h->FetchRemoteConfig(h->onFetchRemoteConfigDone);
    });
}

void RemoteConfigHandle::FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful) {
    zv::IRemoteConfig* rc = remoteConfig();
    if (!app || !rc) return;
    zv::Weak<RemoteConfigHandle> self(this);
    rc->FetchAsync(0, [self, cb = std::move(onFetchAndActivateSuccessful)] {
        if (RemoteConfigHandle* h = self.get()) h->ActivateRetrievedRemoteConfigValues(cb);
    });
}

void RemoteConfigHandle::ActivateRetrievedRemoteConfigValues(
    std::function<void()> onFetchAndActivateSuccessful) {
    zv::IRemoteConfig* rc = remoteConfig();
    if (!rc) return;
    zv::RemoteConfigInfo info = rc->Info();
    if (info.lastFetchStatus != zv::FetchStatus::Success) return;
    rc->ActivateAsync([rc, info, cb = std::move(onFetchAndActivateSuccessful)](bool) {
        zv::Log::Message("Remote data loaded and ready (last fetch time " + info.LastFetchTimeText() + ").");
        applyValues(rc->AllValues());
        if (cb) cb();
    });
}

void RemoteConfigHandle::OnFetchRemoteConfigDone() {
    zv::Log::Message("fetch remote config done !");
}

}  // namespace zevora
