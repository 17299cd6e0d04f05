// The pulse of the result screen's decorations and model on each tap of the tapping phase:
// a tap sets the shake to its peak and a spring settles it back.
#pragma once

#include <vector>

#include "core/spring_feel.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
class SceneObject;
}  // namespace zv

namespace zevora {

class ResultPanel;

class ShakeEffectResult : public zv::Component {
  public:
    ResultPanel* resultPanel = nullptr;
    SpringFeel::tDampedSpringMotionParams tDamped;
    float frequency = 15;
    float dampingRatio = 0.5f;
    float currentShake = 0;
    float vel = 0;
    float offset = 0.2f;
    std::vector<zv::SceneObject*> shakes;  // pulse in scale
    std::vector<zv::Image*> images;        // flashes whose alpha follows the shake
    zv::SceneObject* character = nullptr;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace zevora
