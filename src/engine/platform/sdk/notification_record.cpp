/*
 * Turns a scheduled reminder into JSON and local ticks into sortable date text.
 */
#include "platform/sdk/notification_record.h"

#include <cstdio>

#include "platform/sdk/time_text.h"

namespace zv {

std::string LocalTimeText(Ticks local) {
    CivilTime c = CivilFromTicks(local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, c.millisecond);
    return text;
}

Ticks ServiceLocalNow() {
    Ticks utc = ServiceUtcNow();
    // The offset is asked for at this very moment, since a zone's offset can change over the year.
    return utc + ServiceLocalOffset(utc);
}

nlohmann::ordered_json NotificationRecord(const ScheduledNotification& n) {
    // The ordered type keeps keys in the order they are assigned, so moving a line below reorders
    // the output.
    nlohmann::ordered_json j;
    j["id"] = n.id;
    j["channel"] = n.request.group;
    j["title"] = n.request.title;
    j["text"] = n.request.body;
    j["fireTime"] = LocalTimeText(n.fireLocal);
    j["smallIcon"] = n.request.smallIcon;
    j["largeIcon"] = n.request.largeIcon;
    if (n.request.badgeNumber) j["badge"] = *n.request.badgeNumber;
    j["reschedule"] = n.request.reschedule;
    return j;
}

}  // namespace zv
