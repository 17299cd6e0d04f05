// The privacy button: reopens the consent service's form. It is usable (and, with a canvas
// group on the button, visible) exactly while the consent service says privacy options are
// required; it follows the service except while one of its own forms is open.
#pragma once

#include "platform/event/channel.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
}

namespace zevora {

class ButtonPolycy : public zv::Component {
  public:
    zv::Button* _privacyButton = nullptr;

    void ShowPrivacyOptionsForm();

  protected:
    void Start() override;
    void Update() override;

  private:
    zv::Connections _connections;  // released with the component
    void refresh();
    bool formOpen_ = false;
};

}  // namespace zevora
