// The mediation adapter as the ad facade sees it.
#pragma once

#include "content/reward_for.h"

namespace zevora {

class IAds {
  public:
    virtual ~IAds() = default;
    virtual void InitMediation() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowVideo(RewardFor _rewardFor) = 0;
    virtual void ShowInter() = 0;
};

}  // namespace zevora
