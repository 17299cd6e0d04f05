// The reminder schedule as data/notifications.json gives it:
//   {"dayLoop": 7, "hourNotification": [[12, 0], [20, 0]],
//    "notificationContents": [{"title": "...", "body": "..."}, ...]}
// Rules: dayLoop (optional, default 7) is a whole number from 1 to 30; every time is
// [hour 0-23, minute 0-59]; at least one text, each with a "title" and a "body" string.
// A file that breaks a rule is reported in one error line and the built-in copy is used.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "services/notification_content.h"

namespace zevora {

class DataTable;
class MobileNotificationManager;

struct NotificationSettings {
    int32_t dayLoop = 7;
    std::vector<zv::Vec2> hourNotification;
    std::vector<NotificationContent> notificationContents;
};

// Nothing, with `error` set to "notifications.json: <rule>", when a rule is broken.
std::optional<NotificationSettings> ParseNotificationSettings(const nlohmann::json& j, std::string* error);
// From the "Notifications" data (null: the built-in copy).
NotificationSettings LoadNotificationSettings(const DataTable* data);
void ApplyNotificationSettings(MobileNotificationManager& manager, const NotificationSettings& settings);

}  // namespace zevora
