// One milestone icon on the view bar: a gift that lights up (once per tier) when the count
// passes its fraction of the tier's top.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "result/result_interfaces.h"

namespace zv {
class Image;
class TweenAnimation;
}  // namespace zv

namespace zevora {

class MileStoneReward : public zv::Component, public IMileStoneReward {
  public:
    zv::Image* imageActive = nullptr;
    zv::Image* imageUnActive = nullptr;
    zv::Image* iconHeartActive = nullptr;
    bool process = false;
    std::vector<zv::TweenAnimation*> animations;

    void SetActive(bool _active) override;
    void SetOnGift(bool _onGift) override;
    void ResetData() override { process = false; }

  protected:
    void Awake() override;
};

}  // namespace zevora
