// Places the result screen's lower half for the room it has: the two leave buttons above
// the ad banner while it shows, and the photo (with its save button) scaled to fit between
// the buttons and the view bar. The event strip sits at the top, clear of both.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class ResultLayout : public zv::Component {
  public:
    zv::SceneObject* lastArea = nullptr;  // the leave buttons' group, anchored at the bottom
    zv::SceneObject* photo = nullptr;     // the photo's panel; its frame sits at its centre
    float lastAreaY = 150;                // the group's bottom edge without a banner
    float lastAreaHeight = 200;
    float topLimit = 410;  // from the screen's top: the view bar and its count above this
    float gap = 12;
    // The photo's reach from its frame's centre at scale 1, tilt and save button included.
    float photoBelow = 0, photoAbove = 0;

    // Lays the parts out for the banner's room now (also on every frame).
    void Apply();

  protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace zevora
