// The curtain between screens: the backdrop fades in, the logo slides to the centre,
// waits, slides out, and the screen switch runs under the covered screen. The logo tilts
// on a spring while it moves right.
#pragma once

#include <functional>
#include <memory>

#include "core/spring_feel.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
class SceneObject;
}  // namespace zv

namespace zevora {

class TransitionPanel : public zv::Component {
  public:
    zv::SceneObject* rectLogo = nullptr;
    float offset = 900;
    std::function<void()> onTransitionDone;
    zv::Image* bg = nullptr;
    SpringFeel::tDampedSpringMotionParams springPram;
    std::shared_ptr<SO_DataSpringFeel> so_DataSpringFeel;
    float currentScale = 0;
    float velScale = 0;
    float currentTarget = 0;
    float cacheVelo = 0;
    float veloRotate = 14;

    // A later request replaces the stored callback: only the later switch happens.
    void ActiveTransition(std::function<void()> callback);

  protected:
    void Update() override;

  private:
    void moveOut();
    void covered();
    bool fadingOut_ = false;
};

}  // namespace zevora
