// On a screen's stretched panel: while the ad banner shows, the panel's bottom edge rises
// by the banner's height, so everything laid out from the screen's bottom (cards, buttons,
// the stage's bottom area, popup boards) stays above the strip. When the banner goes (ads
// removed, or hidden) the panel reaches the bottom again on the same frame.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class SkeletonGraphic;
}

namespace zevora {

class KeepClearOfBanner : public zv::Component {
  public:
    // A figure standing on the screen's bottom that reaches up to the screen's top parts
    // (the play screen's character): it is drawn smaller by the share of its height the
    // banner takes, so its top stays where it was.
    zv::SkeletonGraphic* keepTopOf = nullptr;
    float keepTopReach = 0;  // how far above its feet it reaches at its own scale

    float applied() const { return applied_; }
    // Sets the panel's bottom edge for the banner's room now.
    void Apply();

  protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    float applied_ = 0;
    float figureScale_ = 0;  // the figure's own scale, read at the first change
};

}  // namespace zevora
