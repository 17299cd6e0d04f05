#include "services/remote_config_handle.h"

#include <string>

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

// The server's 64-bit integer cut to its low 32 bits, as the tuned settings hold them.
int32_t low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Applies the fetched values in the table's order; a key the fetch lacks keeps its stored
// value.
void applyValues(const zv::RemoteValues& values) {
    for (const TunedSetting& s : kTunedSettings) {
        auto it = values.find(s.remoteKey);
        if (it == values.end()) {
            zv::Log::Warning(std::string("REMOTE: \"") + s.remoteKey +
                             "\" is not in the fetched values - keeping the stored one");
            continue;
        }
        if (s.type == TunedSetting::Type::Integer)
            ABTestManager::Write(s, low32(it->second.LongValue()));
        else
            ABTestManager::Write(s, it->second.BooleanValue());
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

void RemoteConfigHandle::ActivateRetrievedRemoteConfigValues(std::function<void()> onFetchAndActivateSuccessful) {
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

void RemoteConfigHandle::OnFetchRemoteConfigDone() { zv::Log::Message("fetch remote config done !"); }

}  // namespace zevora
