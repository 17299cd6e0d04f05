// The view bar of the result screen: its fill, the marker of the tier's best count, and one
// milestone icon per milestone. At the end of each count the tier's best decides which
// milestones are earned (each pays one kind of the current reward set) and whether the tier
// is complete (the whole set unlocks and the next set is earned from then on).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/kind.h"
#include "platform/scene/component.h"
#include "result/result_interfaces.h"

namespace zv {
class Image;
}

namespace zevora {

class IScreenNavigator;

class ViewReward : public zv::Component, public IViewReward {
  public:
    // Best final count of the tier ("TOP_VIEW_CURRENT").
    static int32_t TOP_VIEW_CURRENT();
    static void SetTOP_VIEW_CURRENT(int32_t v);
    // Milestones of the tier already earned ("COUNT_REWARD_VIEW_EARNED").
    static int32_t COUNT_REWARD_VIEW_EARNED();
    static void SetCOUNT_REWARD_VIEW_EARNED(int32_t v);

    IScreenNavigator* screens = nullptr;  // opens the reward popup
    zv::Image* viewBar = nullptr;
    std::vector<IMileStoneReward*> mileStoneRewards;
    std::vector<float> milestones{0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    ITextTopView* textViewTop = nullptr;
    // Kinds earned at the last evaluation; shared with OrluManager::listKinds once a claim
    // was shown.
    std::shared_ptr<std::vector<Kind>> listRewards = std::make_shared<std::vector<Kind>>();
    int32_t saveIdReward = 0;

    void SetTopViewCurrent(int _topViewNew) override;
    void UpdateViewBar(int _view) override;
    void StartData() override;
    void ShowRewardClaim(std::function<void()> _callback) override;

  protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace zevora
