// One slot of the kind list: the kind's name and pictogram, and three states (not yet
// reached, waiting, done with a tick and a bounce).
#pragma once

#include <memory>

#include "content/kind.h"
#include "core/spring_feel.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class Text;
class Image;
}  // namespace zv

namespace zevora {

class KindMakeUpUI : public zv::Component {
  public:
    zv::Weak<zv::Text> textKind;
    // One pictogram per kind (`pant` is the skirt's).
    zv::Weak<zv::Image> hair, shirt, pant, accessory, shoe, face;
    zv::Weak<zv::Image> frameWait, frameDone, tickDone;
    SpringFeel::tDampedSpringMotionParams springPram;
    std::shared_ptr<SO_DataSpringFeel> so_DataSpringFeel;
    float currentScale = 0;
    float velScale = 0;

    void SetKind(Kind kind);
    void SetStateUnActive();
    void SetStateWait();
    void SetStateDone();

  protected:
    void Update() override;
};

}  // namespace zevora
