// The stage screen's buy-slot button: opens the slot offer for the shown stage, unless
// that stage already has all eight slots.
#pragma once

#include "platform/event/channel.h"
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

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
