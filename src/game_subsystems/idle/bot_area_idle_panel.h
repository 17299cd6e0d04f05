// The stage screen's bottom bar: it gets out of the way (invisible, ignoring touches)
// while a dancer is held, so the bin under it can take the drop.
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "platform/event/channel.h"
#include "platform/scene/component.h"

namespace zv {
class CanvasGroup;
}

namespace zevora {

class BotAreaIdlePanel : public zv::Component {
  public:
    zv::CanvasGroup* canvasGroup = nullptr;
    std::shared_ptr<SO_Event_Bool_Chanel> so_event_select_idle_character;

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
