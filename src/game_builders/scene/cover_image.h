// A full-screen backdrop that covers its parent at any shape (phone 9:16, tablet 3:4,
// taller phones), keeping the art's aspect: the image grows until both sides are covered
// and is cropped evenly on the other.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace zevora {

class CoverImage : public zv::Component {
  public:
    zv::Vec2 artSize{1440, 1920};

    void Fit();

  protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace zevora
