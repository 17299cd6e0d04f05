// A counter of the finished looks still waiting to be placed on the idle stage, shown on a
// text away from the stage (the result screen).
#pragma once

#include "platform/scene/component.h"

namespace zv {
class Text;
}

namespace zevora {

class TextNumberIdleUnActive : public zv::Component {
  public:
    zv::Text* text = nullptr;

    // The number of waiting looks in plain decimal.
    void UpdateText();

  protected:
    void Awake() override;
};

}  // namespace zevora
