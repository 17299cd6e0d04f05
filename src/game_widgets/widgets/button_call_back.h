// Base of buttons that handle their own click: the button on the same object calls the
// virtual OnClick.
#pragma once

#include "platform/event/channel.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class Button;
}

namespace zevora {

class ButtonCallBack : public zv::Component {
  public:
    zv::Button* button = nullptr;

    virtual void OnClick() {}

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;
};

}  // namespace zevora
