// Base of every modal popup: the board scales in with a bounce over a dimmed backdrop, and
// while the popup is open the game world is frozen (time scale 0) when unScaleTime is set.
// Opening a popup is activating its object; closing always goes through OnExit.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class Image;
class SceneObject;
}  // namespace zv

namespace zevora {

class Popup : public zv::Component {
  public:
    zv::SceneObject* board = nullptr;
    zv::Image* blackBG = nullptr;
    float timeTransition = 0.5f;
    bool unScaleTime = true;

    // Closes with the motion; OnExitDone, deactivation, then the time scale back to 1.
    virtual void OnExit();
    // Runs once per close, after the motion and before the object is deactivated.
    virtual void OnExitDone() {}

    bool closing() const { return closing_; }

  protected:
    // The opening motion, every time the object becomes active. Subclasses that override
    // it call this.
    void OnEnable() override;

  private:
    bool closing_ = false;  // a second close during the motion is ignored
};

}  // namespace zevora
