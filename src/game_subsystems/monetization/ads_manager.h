// The one place the game asks for advertisements: interstitial pacing (interval from the
// last close, the level lock, the remove-ads pack), the resume interstitial, rewarded
// videos with the reward handed to whoever asked, the banner, and the flag that says the
// game itself sent the player out of the app (so coming back shows no resume interstitial).
// It knows no SDK: it talks to the mediation adapter through IAds.
#pragma once

#include <functional>

#include "core/monetization_screens.h"
#include "core/singleton_dont_destroy.h"
#include "core/wiring.h"
#include "monetization/i_ads.h"
#include "platform/routine/routine.h"

namespace zevora {

class AdsManager : public SingletonDontDestroy<AdsManager> {
  public:
    // The mediation adapter; empty until the facade's first frame finds one.
    static IAds* adsMediation;
    // Game-clock seconds when the last interstitial started or closed; 0 at process start.
    static float lastTimeShowInter;

    std::function<void()> onRewarded;
    RewardFor rewardFor = RewardFor::RefreshItem;
    bool wasPauseAppByAds = false;
    zv::RoutineHandle corWait;
    // The screen flow, for the notice when no video is available (handed over by the builder).
    InterfaceRef<IMonetizationScreens> screens;

    // "WAS_PICK_ITEM11": set (text "W", saved at once) at every pick; never removed.
    static bool WAS_PICK_ITEM();
    static void SetWAS_PICK_ITEM(bool ignored);
    // "NUMBER_INTER_SHOW": interstitials started so far (each write saved).
    static int32_t NUMBER_INTER_SHOW();
    static void SetNUMBER_INTER_SHOW(int32_t value);

    // lastTimeShowInter + ADS_INTERVAL.
    static float timeCanShowInter();
    // Not with remove-ads; not before the second level when the lock is tuned on; and only
    // once ADS_INTERVAL game-clock seconds have passed since the last start or close.
    static bool CanShowInter();
    // Callers go on with their own navigation at once, shown or not.
    void ShowInter();
    // Coming back to the app: no interval, no level lock; never before the first pick.
    void ShowInterResume();

    // Asks for a rewarded video; `_onRewarded` (when given) replaces the stored callback and
    // runs once, only if the video pays. Rewarded videos ignore remove-ads.
    void ShowVideo(std::function<void()> _onRewarded, RewardFor _rewardFor);
    // The adapter reports the payment.
    void OnRewarded();
    // The adapter had no video to show: the veil goes and a one-line notice says why.
    void OnNoVideo();
    // (Re)starts the half-second wait (scaled time) that lowers wasPauseAppByAds.
    void WaitAndCanShowAdsResume();

    void ShowBanner();
    void HideBanner();
    void InitMediation();
    void UnActiveWaitPanel();

  protected:
    void Start() override;
};

}  // namespace zevora
