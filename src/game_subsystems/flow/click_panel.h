// A sparkle wherever the screen is touched.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class ParticleBurst;
}

namespace zevora {

class ClickPanel : public zv::Component {
  public:
    zv::ParticleBurst* clickEffect = nullptr;

  protected:
    void Update() override;
};

}  // namespace zevora
