/*
 * Reads the reminder settings from JSON, checks them and copies them into the notification
 * manager. ParseNotificationSettings stops at the first broken rule and returns nothing, so a
 * partly valid file is never used in part. LoadNotificationSettings tries the supplied table
 * first, then the embedded file, and finally default settings.
 */
#include "services/notification_settings.h"

#include "content/game_data.h"
#include "platform/log/log.h"
#include "services/mobile_notification_manager.h"

namespace zevora {

namespace {
// Lets each check report its rule and leave in one statement; error may be null when the caller
// needs no text.
std::optional<NotificationSettings> fail(std::string* error, const std::string& rule) {
    if (error) *error = "notifications.json: " + rule;
    return std::nullopt;
}
}  // namespace

std::optional<NotificationSettings> ParseNotificationSettings(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) return fail(error, "must be an object");
    NotificationSettings s;
    // The key is optional, and without it the default in NotificationSettings stands.
    if (j.contains("dayLoop")) {
        const auto& d = j["dayLoop"];
        // Compared as 64-bit before the narrowing below, so a huge number is refused rather than
        // wrapped into the range.
        if (!d.is_number_integer() || d.get<int64_t>() < 1 || d.get<int64_t>() > 30)
            return fail(error, "\"dayLoop\" must be a whole number from 1 to 30");
        s.dayLoop = d.get<int32_t>();
    }
    // The array must exist but may be empty, which is valid and means that no reminders are
    // scheduled.
    if (!j.contains("hourNotification") || !j["hourNotification"].is_array())
        return fail(error, "needs a \"hourNotification\" array of [hour, minute]");
    for (const auto& t : j["hourNotification"]) {
        if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number())
            return fail(error, "every time in \"hourNotification\" must be [hour, minute]");
        double h = t[0].get<double>(), m = t[1].get<double>();
        // Fractions pass: an hour of 23.5 is accepted here and cut to 23 when reminders are
        // scheduled.
        if (h < 0 || h >= 24 || m < 0 || m >= 60)
            return fail(error, "a time in \"hourNotification\" is outside 0-23 hours, 0-59 minutes");
        s.hourNotification.push_back({static_cast<float>(h), static_cast<float>(m)});
    }
    if (!j.contains("notificationContents") || !j["notificationContents"].is_array() ||
        j["notificationContents"].empty())
        return fail(error, "needs at least one text in \"notificationContents\"");
    for (const auto& c : j["notificationContents"]) {
        if (!c.is_object() || !c.contains("title") || !c["title"].is_string() || !c.contains("body") ||
            !c["body"].is_string())
            return fail(error, "every text in \"notificationContents\" needs a \"title\" and a \"body\"");
        s.notificationContents.push_back({c["title"].get<std::string>(), c["body"].get<std::string>()});
    }
    return s;
}

NotificationSettings LoadNotificationSettings(const DataTable* data) {
    std::string error;
    if (data)
        if (auto s = ParseNotificationSettings(data->root(), &error)) return *s;
    // Logged only when a table was given and refused; a null table goes to the built-in file
    // without a message.
    if (data) zv::Log::Error("DATA: " + error + " - using the built-in notifications.json");
    // Exceptions are turned off, so malformed text gives a discarded value, which then fails the
    // object check in the parser.
    nlohmann::json builtIn = nlohmann::json::parse(EmbeddedDataFile("notifications.json"), nullptr, false);
    if (auto s = ParseNotificationSettings(builtIn, &error)) return *s;
    zv::Log::Error("DATA: the built-in notifications.json is broken too: " + error);
    return {};
}

// Replaces both lists whole. Reminders already scheduled keep their old times and texts until they
// are cancelled.
void ApplyNotificationSettings(MobileNotificationManager& manager, const NotificationSettings& settings) {
    manager.dayLoop = settings.dayLoop;
    manager.hourNotification = settings.hourNotification;
    manager.notificationContents = settings.notificationContents;
}

}  // namespace zevora
