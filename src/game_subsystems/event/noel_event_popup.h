// The Christmas event popup and its window (content/event_calendar.h holds the calendar).
#pragma once

#include "content/event_calendar.h"
#include "platform/event/channel.h"
#include "platform/time/clock.h"
#include "widgets/popup.h"

namespace zv {
class Button;
}

namespace zevora {

// The Christmas event popup (a Popup): the progress bar with its reward cards and the time
// left; its close button closes it.
class NoelEventPopup : public Popup {
public:
    zv::Button* buttonX = nullptr;

    // startEvent <= now <= endEvent, both ends included, now being the local clock reading.
    static bool InTimeEvent();
    static zv::Ticks startEvent();
    static zv::Ticks endEvent();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
