// The Christmas event's calendar: the eight-day window in which it runs. The window is
// read as plain calendar readings against the device's local wall clock (no time zone
// conversion), from the event calendar data ("startEvent", "endEvent").
#pragma once

#include <optional>
#include <string_view>

#include "platform/time/clock.h"

namespace zevora {

// "2023-12-20T00:00:00" (also with a space instead of the T) as plain calendar ticks.
std::optional<zv::Ticks> ParseCalendarTime(std::string_view text);

zv::Ticks EventCalendarStart();
zv::Ticks EventCalendarEnd();
// startEvent <= now <= endEvent, both ends included, now being a local clock reading.
bool InEventWindow(zv::Ticks now);

}  // namespace zevora
