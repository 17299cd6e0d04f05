// An ad network for the game's unit tests that records every rewarded video asked for and
// shows nothing (the ad manager's IAds seam).
#pragma once

#include <vector>

#include "content/reward_for.h"
#include "monetization/i_ads.h"

namespace zevora::testing {

class PayingAds : public IAds {
  public:
    void InitMediation() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowVideo(RewardFor r) override { requests.push_back(r); }
    void ShowInter() override {}
    std::vector<RewardFor> requests;
};

}  // namespace zevora::testing
