// One item icon of the reward popup (a pooled copy): the icon of a kind from one set, fitted
// to the popup's 220-unit rule.
#pragma once

#include "content/kind.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
}

namespace zevora {

class RewardInRewardPopup : public zv::Component {
  public:
    static constexpr float kIconSize = 220;
    zv::Image* imageIcon = nullptr;

    // Shows "itemicon/<kind>_<id>" at its own pixel size, scaled by the 220 rule.
    void SetData(Kind _kind, int _id);

  protected:
    void Awake() override;
};

}  // namespace zevora
