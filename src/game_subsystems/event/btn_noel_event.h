// The event button: opens the event popup and shows the time left, once a level has been
// started and while the event runs.
#pragma once

#include "event/event_popup_pages.h"
#include "platform/event/channel.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class CanvasGroup;
class Text;
}  // namespace zv

namespace zevora {

class IEventScreens;

class BtnNoelEvent : public zv::Component {
  public:
    zv::Button* btn = nullptr;          // taken from its own object
    zv::CanvasGroup* canvas = nullptr;  // taken from its own object
    zv::Text* textTime = nullptr;
    zv::RoutineHandle corTimeEvent;
    IEventScreens* screens = nullptr;  // the screen flow (UIManager)

  protected:
    void Awake() override;
    void OnEnable() override;
    // While the button shows, the popup it opens has its pages asked for.
    void Update() override;

  private:
    zv::Routine RefreshTime();
    bool shown_ = false;
    EventPopupPages popupPages_;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
