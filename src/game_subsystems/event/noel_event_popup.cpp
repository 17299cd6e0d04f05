#include "event/noel_event_popup.h"

#include "core/wiring.h"

#include "platform/engine.h"
#include "platform/ui/button.h"

namespace zevora {

zv::Ticks NoelEventPopup::startEvent() { return EventCalendarStart(); }
zv::Ticks NoelEventPopup::endEvent() { return EventCalendarEnd(); }

bool NoelEventPopup::InTimeEvent() { return InEventWindow(zv::time().localNow()); }

void NoelEventPopup::Awake() {
    CheckWired(buttonX != nullptr, "NoelEventPopup", "buttonX");
    if (buttonX) _connections += buttonX->onClick.Subscribe([this] { OnExit(); }, this);
}

void NoelEventPopup::OnEnable() { Popup::OnEnable(); }

}  // namespace zevora
