// The stage screen's buy-slot button: opens the slot offer for the shown stage, unless
// that stage already has all eight slots.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class Button;
}

namespace zevora {

class IScreenNavigator;

class ButtonBuySlot : public zv::Component {
  public:
    zv::Button* button = nullptr;
    IScreenNavigator* screens = nullptr;  // opens the slot offer

  protected:
    void Awake() override;
};

}  // namespace zevora
