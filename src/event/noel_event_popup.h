// The Christmas event's calendar: the eight-day window in which it runs. The window is
// read as plain calendar readings against the device's local wall clock (no time zone
// conversion), from the event calendar data ("startEvent", "endEvent").
#pragma once

#include <optional>
#include <string_view>

#include "flow/popup.h"
#include "platform/event/channel.h"
#include "platform/time/clock.h"

namespace zv {
class Button;
}

namespace zevora {

// The Christmas event popup (a Popup): the progress bar with its reward cards and the time
// left. The progress and cards arrive with the event work; the close button is wired.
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

// "2023-12-20T00:00:00" (also with a space instead of the T) as plain calendar ticks.
std::optional<zv::Ticks> ParseCalendarTime(std::string_view text);

}  // namespace zevora
