// Dates as the services write them: ISO 8601 texts from UTC ticks.
#pragma once

#include <string>

#include "platform/time/clock.h"

namespace zv {

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

CivilTime CivilFromTicks(Ticks ticks);

// "2025-12-23T11:00:00.250+01:00": the local moment with its offset from UTC.
std::string IsoLocalTimeText(Ticks utc, Ticks localOffset);
// "2025-12-23 10:00:00 UTC".
std::string UtcTimeText(Ticks utc);

// Now, from the running engine's clock (the manual clock in tests and scripts), or the
// system clock when no engine runs.
Ticks ServiceUtcNow();
Ticks ServiceLocalOffset(Ticks utc);

}  // namespace zv
