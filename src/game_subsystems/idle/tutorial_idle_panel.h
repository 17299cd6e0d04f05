// The one-time hint of the stage screen: a hand slides from the waiting looks to the stage
// until the first dancer stands there or the screen is left ("KEY_TUT_IDLE_PANEL").
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class TutorialIdlePanel : public zv::Component {
  public:
    static constexpr const char* KEY_TUT_IDLE_PANEL = "KEY_TUT_IDLE_PANEL";

    zv::SceneObject* rect = nullptr;
    zv::SceneObject* rectParrent = nullptr;
    zv::SceneObject* hand = nullptr;
    zv::SceneObject* rectStage = nullptr;
    zv::TweenHandle tween;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void moveHand();
    void stop();
    bool stopped_ = false;
};

}  // namespace zevora
