#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class Button;
}

namespace zevora {

// The refresh button: a rewarded video redeals the current kind with a new beauty set.
class ButtonRefreshItem : public zv::Component {
  public:
    zv::Weak<zv::Button> buttonRefesh;
    std::shared_ptr<SO_EventChanel> so_click_btn_refresh_item;

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
