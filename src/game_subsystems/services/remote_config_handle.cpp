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

// Applies the fetched values in this exact order; a key the fetch lacks keeps its stored
// value.
void applyValues(const zv::RemoteValues& values) {
    // Runs the setter with the reading of the key, or keeps the stored value when it is missing.
    auto apply = [&](const char* key, auto set, auto read) {
        auto it = values.find(key);
        if (it == values.end()) {
            zv::Log::Warning(std::string("REMOTE: \"") + key + "\" is not in the fetched values - keeping the stored one");
            return;
        }
        set(read(it->second));
    };
    auto withInt = [&](const char* key, void (*set)(int32_t)) {
        apply(key, set, [](const zv::RemoteValue& v) { return low32(v.LongValue()); });
    };
    auto withBool = [&](const char* key, void (*set)(bool)) {
        apply(key, set, [](const zv::RemoteValue& v) { return v.BooleanValue(); });
    };
    withInt("ORDER_ITEM", ABTestManager::SetORDER_ITEM);
    withInt("ADS_INTERVAL", ABTestManager::SetADS_INTERVAL);
    withBool("RESUME_ADS", ABTestManager::SetRESUME_ADS);
    withBool("RATING_POPUP", ABTestManager::SetRATING_POPUP);
    withBool("SHOW_OPEN_ADS", ABTestManager::SetSHOW_OPEN_ADS);
    withInt("PRICE_STAGE_1", ABTestManager::SetPRICE_STAGE_1);
    withInt("PRICE_STAGE_2", ABTestManager::SetPRICE_STAGE_2);
    withBool("LOCK_SHOW_INTER_BEFORE_LEVEL2", ABTestManager::SetLOCK_SHOW_INTER_BEFORE_LEVEL2);
    withBool("SHOW_OPEN_ADS_FIRST_OPEN", ABTestManager::SetSHOW_OPEN_ADS_FIRST_OPEN);
    withBool("ACTIVE_EVENT_NOEL", ABTestManager::SetACTIVE_EVENT_NOEL);
    withBool("REMOVE_REWARD_AD_FIRST_OPEN_LEVEL", ABTestManager::SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL);
    withInt("TARGET_FRAME_RATE", ABTestManager::SetTARGET_FRAME_RATE);
    // ORDER_ITEM's setter does not save; make sure the last value reaches the disk even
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
