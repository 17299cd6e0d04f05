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

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace zevora
