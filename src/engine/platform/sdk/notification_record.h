// One scheduled reminder as the desktop sandbox writes it to its schedule file and the
// fake reports it in the script's state dump:
//   {"id":3,"channel":"DefaultChannel","title":"...","text":"...",
//    "fireTime":"2026-12-25T12:00:00.000","smallIcon":"icon_0","largeIcon":"icon_1",
//    "reschedule":false}
// "fireTime" is the local date and time the reminder is due ("now" when the request has
// none); "badge" is written only when the request carries one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/sdk/notifications.h"

namespace zv {

struct ScheduledNotification {
    int id = 0;
    NotificationRequest request;
    Ticks fireLocal = 0;  // the request's delivery time, or the moment it was scheduled
};

nlohmann::ordered_json NotificationRecord(const ScheduledNotification& n);

// "2026-12-25T12:00:00.000": a local moment without its offset.
std::string LocalTimeText(Ticks local);

// The current local moment of the running engine's wall clock (the system's without one).
Ticks ServiceLocalNow();

}  // namespace zv
