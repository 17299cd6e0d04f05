// The advertisement facade: rewarded videos for the screens that offer them, the one-way
// "an option was ever picked" mark, and the flag that says the game itself sent the player
// out of the app (so coming back shows no resume interstitial).
#pragma once

#include <functional>

#include "core/singleton_dont_destroy.h"
#include "monetization/i_ads.h"
#include "platform/routine/routine.h"

namespace zevora {

class AdsManager : public SingletonDontDestroy<AdsManager> {
public:
    // The mediation adapter; empty until one registers.
    static IAds* adsMediation;

    std::function<void()> onRewarded;
    RewardFor rewardFor = RewardFor::RefreshItem;
    bool wasPauseAppByAds = false;
    zv::RoutineHandle corWait;

    // "WAS_PICK_ITEM11": set (text "W", saved at once) at every pick; never removed.
    static bool WAS_PICK_ITEM();
    static void SetWAS_PICK_ITEM(bool ignored);
    // "NUMBER_INTER_SHOW": interstitials started so far (each write saved).
    static int32_t NUMBER_INTER_SHOW();
    static void SetNUMBER_INTER_SHOW(int32_t value);

    // Asks for a rewarded video; `_onRewarded` runs once, only if the video pays. Without
    // an adapter nothing is shown and nothing is paid.
    void ShowVideo(std::function<void()> _onRewarded, RewardFor _rewardFor);
    // Asks for an interstitial where pacing allows one. Pacing comes with the advertising
    // work; until then no interstitial is shown.
    void ShowInter();
    // The adapter reports the payment.
    void OnRewarded();
    // (Re)starts the half-second wait that lowers wasPauseAppByAds.
    void WaitAndCanShowAdsResume();
};

}  // namespace zevora
