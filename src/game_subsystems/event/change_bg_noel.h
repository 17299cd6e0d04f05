// Swaps a backdrop for its Christmas picture while the event runs.
#pragma once

#include <memory>

#include "platform/resources/sprite.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
}

namespace zevora {

class ChangeBGNoel : public zv::Component {
  public:
    zv::Image* imageChange = nullptr;
    std::shared_ptr<zv::Sprite> noel;        // the Christmas picture
    std::shared_ptr<zv::Sprite> spriteRoot;  // the image's own picture, remembered when created

    // While the event runs: asks for the Christmas pictures (a group of their own, kept
    // loaded from then on). The loading screen asks too when a level follows it, so the
    // level finds its backdrop ready rather than decoding it in its opening frame.
    static void PrefetchWhileEventRuns();

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace zevora
