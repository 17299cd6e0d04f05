// Fixes a layout object's anchors (and, unless `special`, moves it under `parrentNew`
// keeping its place on screen) once the screen has its size: the placement areas and the
// bin end up in the same local frame as the dancers. Applied once: when forced by the
// stage's loading, or half a second after its first frame.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/rect_transform.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class ResetAnchorForAreaDancer : public zv::Component {
  public:
    bool special = false;
    // One of the nine point presets (Stretch is treated as MiddleCenter).
    zv::AnchorPreset textAnchor = zv::AnchorPreset::MiddleCenter;
    zv::SceneObject* parrentNew = nullptr;
    bool wasReset = false;

    void Force();

  protected:
    void Start() override;

  private:
    friend zv::Routine ResetLater(ResetAnchorForAreaDancer* self);
    void reset();
};

}  // namespace zevora
