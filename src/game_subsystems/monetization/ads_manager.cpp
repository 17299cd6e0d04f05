/*
 * Decides when ads may show and passes requests to one shared mediation adapter. Start takes the
 * adapter from MediationUtils unless one is already set; without one nothing is shown, and a video
 * request tells the player so. ShowVideo keeps the reward callback until OnRewarded runs it.
 * wasPauseAppByAds is raised with a video request and cleared half a second after the reward.
 */
#include "monetization/ads_manager.h"

#include "content/run_statics.h"
#include "core/global_field_utils.h"
#include "core/saved_prefs.h"
#include "monetization/mediation_utils.h"
#include "monetization/network_state.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "services/ab_test_manager.h"

namespace zevora {

IAds* AdsManager::adsMediation = nullptr;
float AdsManager::lastTimeShowInter = 0;
namespace {
const ResetEachRun resetAdsMediation(AdsManager::adsMediation, nullptr);
const ResetEachRun resetLastTimeShowInter(AdsManager::lastTimeShowInter, 0.0f);

zv::Routine clearPauseFlag(AdsManager* self) {
    co_await zv::WaitForSeconds(0.5);
    self->wasPauseAppByAds = false;
}
}  // namespace

void AdsManager::Start() {
    if (!adsMediation) adsMediation = MediationUtils::ins;
}
bool AdsManager::WAS_PICK_ITEM() {
    return saved::Flag("WAS_PICK_ITEM11");
}

// The argument is ignored: passing false stores the same mark as true.
void AdsManager::SetWAS_PICK_ITEM(bool) {
    saved::SetString("WAS_PICK_ITEM11", "W");
}

int32_t AdsManager::NUMBER_INTER_SHOW() {
    return saved::GetInt("NUMBER_INTER_SHOW");
}

void AdsManager::SetNUMBER_INTER_SHOW(int32_t value) {
    saved::SetInt("NUMBER_INTER_SHOW", value);
}

float AdsManager::timeCanShowInter() {
    // With a last show at 100 seconds and an interval of 30, the next interstitial is allowed from
    // 130.
    return lastTimeShowInter + static_cast<float>(ABTestManager::ADS_INTERVAL());
}

bool AdsManager::CanShowInter() {
    if (PurchaseManager::RemoveAdsPack()) return false;
    bool lock =
        ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2() && GlobalFieldUtils::TIME_START_GAME_LEVEL() < 2;
    return static_cast<float>(zv::time().time()) >= timeCanShowInter() && !lock;
}

void AdsManager::ShowInter() {
    if (PurchaseManager::RemoveAdsPack()) return;
    if (!CanShowInter()) return;
    wasPauseAppByAds = false;
    if (adsMediation) adsMediation->ShowInter();
}

// Needs a picked item but does not apply the interval or the level lock of CanShowInter.
void AdsManager::ShowInterResume() {
    if (PurchaseManager::RemoveAdsPack()) return;
    if (!WAS_PICK_ITEM()) return;
    if (adsMediation) adsMediation->ShowInter();
}

void AdsManager::ShowVideo(std::function<void()> _onRewarded, RewardFor _rewardFor) {
    if (_onRewarded) onRewarded = std::move(_onRewarded);
    if (IPlsWaitPanel* veil = GlobalFieldUtils::plsWaitPanel()) veil->ActiveWaitPanel(true);
    rewardFor = _rewardFor;
    wasPauseAppByAds = true;
    if (!adsMediation) {
        // No adapter in this build: no video and no reward.
        zv::Log::Warning("ADS: no rewarded video available (no mediation adapter)");
        // No video will open, so the flag raised above is taken back at once.
        wasPauseAppByAds = false;
        OnNoVideo();
        return;
    }
    adsMediation->ShowVideo(_rewardFor);
}

void AdsManager::OnNoVideo() {
    // Tell the player instead of leaving a dim screen that clears by itself.
    UnActiveWaitPanel();
    if (IMonetizationScreens* ui = screens.get())
        ui->ActiveNotEnoughMoneyPopup(NoNetwork() ? "No Internet!" : "No Video Available!");
}

void AdsManager::OnRewarded() {
    if (onRewarded) {
        // The callback is moved out and cleared before it runs. A second OnRewarded then pays
        // nothing, and a callback that requests another video can store its own without losing it.
        auto pay = std::move(onRewarded);
        onRewarded = nullptr;
        pay();
    }
    WaitAndCanShowAdsResume();
}

void AdsManager::WaitAndCanShowAdsResume() {
    // A new reward restarts the half second, so an older timer cannot clear the flag early.
    if (corWait.running()) corWait.Stop();
    corWait = StartRoutine(clearPauseFlag(this));
}

void AdsManager::ShowBanner() {
    if (PurchaseManager::RemoveAdsPack()) return;
    if (adsMediation) adsMediation->ShowBanner();
}

// Has no purchase check, unlike ShowBanner, so a banner already on screen can still be removed
// after ads were bought off.
void AdsManager::HideBanner() {
    if (adsMediation) adsMediation->HideBanner();
}

void AdsManager::InitMediation() {
    if (adsMediation) adsMediation->InitMediation();
}

void AdsManager::UnActiveWaitPanel() {
    if (IPlsWaitPanel* veil = GlobalFieldUtils::plsWaitPanel()) veil->ActiveWaitPanel(false);
}

}  // namespace zevora
