/*
 * Carries the ad facade's requests to the mediation service and brings the service's events back
 * to the facade, attribution and analytics. InitMediation starts the service, and OnInitialized
 * then requests the first ads. A show request raises AdsManager's wasPauseAppByAds, and the
 * closing or failure event starts the wait that lowers it. OnApplicationPause reads that flag to
 * tell a return from an ad from a real return to the app. Closed or used-up ads are replaced by
 * requesting the next one.
 */
#include "monetization/mediation_utils.h"

#include "content/build_settings.h"
#include "content/run_statics.h"
#include "core/global_field_utils.h"
#include "monetization/ads_manager.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"
#include "platform/ui/app_events.h"
#include "services/ab_test_manager.h"
#include "services/analytic_handle.h"
#include "services/attribution_tracking_event.h"

namespace zevora {

MediationUtils* MediationUtils::ins = nullptr;
zv::BannerSize MediationUtils::typeBanner = zv::BannerSize::Smart;

namespace {
// Puts both statics back to their starting values when RunStatics resets; OnInitialized changes
// typeBanner during a run.
const bool kReset = RunStatics::OnReset([] {
    MediationUtils::ins = nullptr;
    MediationUtils::typeBanner = zv::BannerSize::Smart;
});

// The names the revenue reports give the mediation platform.
constexpr const char* kMediationPlatform = "ZevoraMediation";

int Level() {
    return GlobalFieldUtils::TIME_START_GAME_LEVEL();
}
AdsManager* Ads() {
    return AdsManager::Instance();
}
void SetPauseFlag(bool value) {
    if (AdsManager* ads = Ads()) ads->wasPauseAppByAds = value;
}
}  // namespace

// Looked up at each use and possibly null, so callers test the result before using it.
zv::IAdMediation* MediationUtils::sdk() const {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->ads : nullptr;
}

void MediationUtils::Awake() {
    ins = this;
    if (_appKey.empty()) _appKey = BuildSettings::Load().mediationAppKey;
}

// Registers for the service's events. The connected() test keeps a second enable from subscribing
// to pause events twice, which would handle every return to the app twice.
void MediationUtils::OnEnable() {
    if (zv::IAdMediation* s = sdk()) s->SetListener(this);
    if (!pauseConnection_.connected())
        if (auto* events = zv::engine().service<zv::AppEvents>())
            pauseConnection_ =
                events->onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); }, this);
}

// Takes this object out of the places that hold a raw pointer to it. The two statics are cleared
// only if they still point here, so another adapter's registration survives.
void MediationUtils::OnDestroy() {
    if (zv::IAdMediation* s = sdk()) s->SetListener(nullptr);
    pauseConnection_.Disconnect();
    if (ins == this) ins = nullptr;
    if (AdsManager::adsMediation == this) AdsManager::adsMediation = nullptr;
}

// Consent and metadata are set before Init, so they are in place when initialisation begins.
// Loading waits for OnInitialized.
void MediationUtils::InitMediation() {
    zv::IAdMediation* s = sdk();
    if (!s) {
        zv::Log::Warning("ADS: no mediation service in this build");
        return;
    }
    s->InitAdQuality(_appKey);
    zv::Log::Message("ADS: initialising mediation");
    s->SetConsent(true);
    s->SetMetaData("do_not_sell", "false");
    s->SetMetaData("is_child_directed", "false");
    s->ValidateIntegration();
    s->Init(_appKey);
}

// The banner type has to change before loadBanner, which reads it. Remove-ads skips only the
// banner here; the interstitial and the rewarded video are requested regardless.
void MediationUtils::OnInitialized() {
    zv::Log::Message("ADS: mediation initialised");
    zv::IAdMediation* s = sdk();
    if (!s) return;
    s->LoadInterstitial();
    s->LoadRewardedVideo();
    typeBanner = zv::BannerSize::Adaptive;
    if (!PurchaseManager::RemoveAdsPack()) loadBanner();
}

void MediationUtils::loadBanner() {
    if (zv::IAdMediation* s = sdk()) s->LoadBanner(typeBanner, zv::BannerPosition::Bottom);
}

// The first two events count requests, ready or not; OnInterstitialOpened logs the ones that
// really appear.
void MediationUtils::ShowInter() {
    // Raised before the show, because the ad may pause the app and the return must not trigger a
    // resume interstitial.
    SetPauseFlag(true);
    AttributionTrackingEvent::SendEventShowInter();
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogShowInter(Level());
    zv::IAdMediation* s = sdk();
    if (s && s->IsInterstitialReady()) {
        s->ShowInterstitial();
        int count = AdsManager::NUMBER_INTER_SHOW() + 1;
        AdsManager::SetNUMBER_INTER_SHOW(count);
        // Only the first twenty shows have their own event: a stored 19 becomes 20 and is
        // reported, a stored 20 becomes 21 and is only saved.
        if (count <= 20) AttributionTrackingEvent::SendEventInterXTime(count);
        return;
    }
    // Nothing was shown, so no closing event will come to lower the flag; it is lowered here, and
    // a new load is requested for next time.
    SetPauseFlag(false);
    zv::Log::Message("ADS: no interstitial ready");
    if (s) s->LoadInterstitial();
}

// The reward kind is kept because the later opened and paid events do not carry it; both logs read
// it from here. With no video available, the flag is lowered at once and the facade is told
// through OnNoVideo.
void MediationUtils::ShowVideo(RewardFor _rewardFor) {
    rewardFor = _rewardFor;
    SetPauseFlag(true);
    AttributionTrackingEvent::SendEventShowReward();
    zv::IAdMediation* s = sdk();
    if (s && s->IsRewardedVideoAvailable()) {
        s->ShowRewardedVideo();
        return;
    }
    SetPauseFlag(false);
    zv::Log::Message("ADS: no rewarded video available");
    if (s) s->LoadRewardedVideo();
    if (AdsManager* ads = Ads()) ads->OnNoVideo();
}

void MediationUtils::ShowBanner() {
    zv::Log::Message("click show banner");
    bannerHidden_ = false;
    if (zv::IAdMediation* s = sdk()) s->DisplayBanner();
}

void MediationUtils::HideBanner() {
    bannerHidden_ = true;
    if (zv::IAdMediation* s = sdk()) s->HideBanner();
}

// Height the layout must leave free at the bottom, or 0 without an adapter, with no banner showing
// or with remove-ads. KeepClearOfBanner asks every frame, so a change needs no notification.
float MediationUtils::BannerRoom() {
    if (!ins || !ins->BannerShowing() || PurchaseManager::RemoveAdsPack()) return 0.0f;
    return zv::kBannerHeight;
}

void MediationUtils::OnRewardedAvailable() {
    AttributionTrackingEvent::SendEventLoadedReward();
}

void MediationUtils::OnRewardedUnavailable() {
    if (zv::IAdMediation* s = sdk()) s->LoadRewardedVideo();
}

void MediationUtils::OnRewardedOpened() {
    AttributionTrackingEvent::SendEventDisplayReward();
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogShowRewardSuccess(Level(), rewardFor);
}

// Closing does not mean the reward was earned; that comes separately through OnRewardedPaid. The
// flag is lowered after a wait, so the app's return from the video does not count as a resume.
void MediationUtils::OnRewardedClosed() {
    if (AdsManager* ads = Ads()) ads->WaitAndCanShowAdsResume();
    if (zv::IAdMediation* s = sdk()) s->LoadRewardedVideo();
}

// Starts the flag's wait before handing out the reward, so the requester's callback runs with the
// wait already under way.
void MediationUtils::OnRewardedPaid() {
    if (AdsManager* ads = Ads()) {
        ads->WaitAndCanShowAdsResume();
        ads->OnRewarded();
    }
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogEarnReward(Level(), RewardForName(rewardFor));
}

void MediationUtils::OnRewardedShowFailed(const std::string& error) {
    // Lower the flag as after a close, or resume interstitials would stay blocked; and have
    // the next video ready.
    zv::Log::Warning("ADS: rewarded video failed to show: " + error);
    if (AdsManager* ads = Ads()) ads->WaitAndCanShowAdsResume();
    if (zv::IAdMediation* s = sdk()) s->LoadRewardedVideo();
}

void MediationUtils::OnInterstitialReady() {
    AttributionTrackingEvent::SendEventLoadedInter();
}

void MediationUtils::OnInterstitialLoadFailed(const std::string&) {
    if (zv::IAdMediation* s = sdk()) s->LoadInterstitial();
}

void MediationUtils::OnInterstitialOpened() {
    AttributionTrackingEvent::SendEventDisplayInter();
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogShowInterSuccess(Level());
}

// A failed show gets the same flag handling and reload as a close, but leaves lastTimeShowInter
// alone.
void MediationUtils::OnInterstitialShowFailed(const std::string&) {
    if (AdsManager* ads = Ads()) ads->WaitAndCanShowAdsResume();
    if (zv::IAdMediation* s = sdk()) s->LoadInterstitial();
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogShowInterFail(Level());
}

// Moves the interval's start to the close: with a stamp of 100 from the start of the ad and 130
// now, the next interstitial is timed from 130.
void MediationUtils::OnInterstitialClosed() {
    if (zv::IAdMediation* s = sdk()) s->LoadInterstitial();
    AdsManager::lastTimeShowInter = static_cast<float>(zv::time().time());
    if (AdsManager* ads = Ads()) ads->WaitAndCanShowAdsResume();
}

void MediationUtils::OnInterstitialShowSucceeded() {
    AdsManager::lastTimeShowInter = static_cast<float>(zv::time().time());
}

void MediationUtils::OnBannerLoaded() {
    bannerLoaded_ = true;
}

void MediationUtils::OnBannerLoadFailed(const std::string&) {
    if (!PurchaseManager::RemoveAdsPack()) loadBanner();
}

// An impression without a revenue value is dropped, while a value of 0 is still reported.
// Attribution and analytics are tested separately, so either works without the other.
void MediationUtils::OnImpression(const zv::ImpressionData& d) {
    if (!d.revenue) return;
    auto* services = zv::engine().service<zv::Services>();
    if (!services) return;
    if (services->attribution) {
        zv::AdRevenue r;
        r.network = kMediationPlatform;
        r.source = kMediationPlatform;
        r.unit = d.instanceName;
        r.format = d.adUnit;
        r.currency = "USD";
        r.value = *d.revenue;
        r.extra = {{"country", d.country},
                   {"ad_unit", d.instanceName},
                   {"ad_type", d.adUnit},
                   {"placement", d.placement},
                   {"ecpm_payload", d.encryptedCpm}};
        services->attribution->ReportAdRevenue(r);
    }
    if (services->analytics)
        services->analytics->LogEvent("ad_impression", {{"ad_platform", kMediationPlatform},
                                                        {"ad_source", d.adNetwork},
                                                        {"ad_unit_name", d.instanceName},
                                                        {"ad_format", d.adUnit},
                                                        {"currency", "USD"},
                                                        {"value", *d.revenue}});
}

// The service hears of both pause and return. A resume interstitial needs a return, the RESUME_ADS
// switch, and the flag down, meaning the game did not send the player out itself.
void MediationUtils::OnApplicationPause(bool paused) {
    if (zv::IAdMediation* s = sdk()) s->OnApplicationPause(paused);
    if (paused) return;
    AdsManager* ads = Ads();
    if (ABTestManager::RESUME_ADS() && ads && !ads->wasPauseAppByAds) ads->ShowInterResume();
}

}  // namespace zevora
