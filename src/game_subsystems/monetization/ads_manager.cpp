#include "monetization/ads_manager.h"

#include "core/global_field_utils.h"
#include "content/run_statics.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace zevora {

IAds* AdsManager::adsMediation = nullptr;
namespace {
const bool kReset = RunStatics::OnReset([] { AdsManager::adsMediation = nullptr; });

zv::Routine clearPauseFlag(AdsManager* self) {
    co_await zv::WaitForSeconds(0.5);
    self->wasPauseAppByAds = false;
}
}  // namespace

bool AdsManager::WAS_PICK_ITEM() { return zv::prefs().HasKey("WAS_PICK_ITEM11"); }

void AdsManager::SetWAS_PICK_ITEM(bool) {
    zv::prefs().SetString("WAS_PICK_ITEM11", "W");
    zv::prefs().Save();
}

int32_t AdsManager::NUMBER_INTER_SHOW() { return zv::prefs().GetInt("NUMBER_INTER_SHOW", 0); }

void AdsManager::SetNUMBER_INTER_SHOW(int32_t value) {
    zv::prefs().SetInt("NUMBER_INTER_SHOW", value);
    zv::prefs().Save();
}

void AdsManager::ShowVideo(std::function<void()> _onRewarded, RewardFor _rewardFor) {
    if (_onRewarded) onRewarded = std::move(_onRewarded);
    if (IPlsWaitPanel* veil = GlobalFieldUtils::plsWaitPanel()) veil->ActiveWaitPanel(true);
    rewardFor = _rewardFor;
    wasPauseAppByAds = true;
    if (!adsMediation) {
        // No adapter in this build: no video, no reward; the veil hides itself.
        zv::Log::Warning("ADS: no rewarded video available (no mediation adapter)");
        wasPauseAppByAds = false;
        return;
    }
    adsMediation->ShowVideo(_rewardFor);
}

void AdsManager::OnRewarded() {
    if (onRewarded) {
        auto pay = std::move(onRewarded);
        onRewarded = nullptr;
        pay();
    }
    WaitAndCanShowAdsResume();
}

void AdsManager::WaitAndCanShowAdsResume() {
    if (corWait.running()) corWait.Stop();
    corWait = StartRoutine(clearPauseFlag(this));
}

}  // namespace zevora
