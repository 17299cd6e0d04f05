#include "monetization/ads_manager.h"

#include "core/global_field_utils.h"
#include "content/run_statics.h"
#include "core/saved_prefs.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace zevora {

IAds* AdsManager::adsMediation = nullptr;
namespace {
const ResetEachRun resetAdsMediation(AdsManager::adsMediation, nullptr);

zv::Routine clearPauseFlag(AdsManager* self) {
    co_await zv::WaitForSeconds(0.5);
    self->wasPauseAppByAds = false;
}
}  // namespace

bool AdsManager::WAS_PICK_ITEM() { return saved::Flag("WAS_PICK_ITEM11"); }

void AdsManager::SetWAS_PICK_ITEM(bool) {
    saved::SetString("WAS_PICK_ITEM11", "W");
}

int32_t AdsManager::NUMBER_INTER_SHOW() { return saved::GetInt("NUMBER_INTER_SHOW"); }

void AdsManager::SetNUMBER_INTER_SHOW(int32_t value) {
    saved::SetInt("NUMBER_INTER_SHOW", value);
}

void AdsManager::ShowInter() {}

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
