// The only code that talks to the ad-mediation SDK. It implements IAds for the pacing
// facade, initialises the SDK (after the consent step) with the game's privacy
// declarations, keeps one interstitial and one rewarded video loaded, loads the banner,
// turns every SDK event into the game's bookkeeping (pacing times, the pause flag, rewards,
// analytics and attribution events, revenue reports) and forwards application pauses,
// which is also where the resume interstitial is asked for.
#pragma once

#include <string>

#include "monetization/i_ads.h"
#include "platform/event/channel.h"
#include "platform/scene/component.h"
#include "platform/sdk/ad_mediation.h"

namespace zevora {

class MediationUtils : public zv::Component, public IAds, private zv::IAdMediationListener {
  public:
    static MediationUtils* ins;
    // The smart size until the SDK is up, adaptive from then on.
    static zv::BannerSize typeBanner;

    std::string _appKey;  // from the build settings when left empty
    RewardFor rewardFor = RewardFor::RefreshItem;

    void InitMediation() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowVideo(RewardFor _rewardFor) override;
    void ShowInter() override;

    // The application went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    // The banner shows from its load until the game hides it (and again after ShowBanner).
    bool BannerShowing() const { return bannerLoaded_ && !bannerHidden_; }
    // The room at the bottom of the canvas the banner takes now: its height while it
    // shows, else 0. The screens keep their bottom parts above it.
    static float BannerRoom();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnInitialized() override;
    void OnRewardedAvailable() override;
    void OnRewardedUnavailable() override;
    void OnRewardedOpened() override;
    void OnRewardedClosed() override;
    void OnRewardedPaid() override;
    void OnRewardedShowFailed(const std::string& error) override;
    void OnInterstitialReady() override;
    void OnInterstitialLoadFailed(const std::string& error) override;
    void OnInterstitialOpened() override;
    void OnInterstitialShowFailed(const std::string& error) override;
    void OnInterstitialClosed() override;
    void OnInterstitialShowSucceeded() override;
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const std::string& error) override;
    void OnImpression(const zv::ImpressionData& impression) override;

    zv::IAdMediation* sdk() const;
    void loadBanner();
    zv::Connection pauseConnection_;
    bool bannerLoaded_ = false, bannerHidden_ = false;
};

}  // namespace zevora
