/*
 * Schedules local reminders when the game is paused or quits and removes them when the player
 * returns. OnEnable ties the app events to the handlers, which either call RegisterNotification or
 * wipe what is pending. RegisterNotification works out the delivery times and hands each one to
 * SendNotification, which fills the request for the service. The reminder times and texts must be
 * in place before the first pause, since they are read at that moment.
 */
#include "services/mobile_notification_manager.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/ui/app_events.h"

namespace zevora {

const char* NotificationChannelName(NotificationChannel channel) {
    switch (channel) {
        case NotificationChannel::DefaultChannel:
            return "DefaultChannel";
        case NotificationChannel::SpinFree:
            return "SpinFree";
        case NotificationChannel::DailyReward:
            return "DailyReward";
    }
    // Reached only by a value cast from outside the enum; it falls back to the one channel that
    // InitChannels creates.
    return "DefaultChannel";
}

void MobileNotificationManager::OnEnable() {
    if (auto* events = zv::engine().service<zv::AppEvents>()) {
        appEvents_ += events->onFocus.Subscribe([this](bool focus) { OnApplicationFocus(focus); });
        appEvents_ += events->onPause.Subscribe([this](bool pause) { OnApplicationPause(pause); });
        appEvents_ += events->onQuit.Subscribe([this] { OnApplicationQuit(); });
    }
}

void MobileNotificationManager::OnDisable() {
    // Drops the subscriptions, whose lambdas hold a raw this, so no event reaches a disabled
    // component.
    appEvents_.Clear();
}

// Tests the pointer on each call, so a service assigned later is picked up; the flag limits the
// warning to one line per component.
bool MobileNotificationManager::hasManager() {
    if (_manager) return true;
    if (!warnedNoManager_)
        zv::Log::Warning("NOTIFICATIONS: no notification service in this build - no reminders");
    warnedNoManager_ = true;
    return false;
}

void MobileNotificationManager::Start() {
    if (hasManager() && !_manager->IsInitialized()) InitChannels();
}

void MobileNotificationManager::InitChannels() {
    zv::Log::Message("nnit");
    if (!hasManager()) return;
    zv::NotificationChannelInfo channel{NotificationChannelName(NotificationChannel::DefaultChannel),
                                        "Zevora", "Zevora notifications"};
    _manager->InitializeAsync({channel}, nullptr);
    cancelAndDismiss();
}

// Uses _manager unchecked, so callers must have made sure it is set.
void MobileNotificationManager::cancelAndDismiss() {
    _manager->CancelAllScheduled();
    _manager->DismissAllDisplayed();
}

void MobileNotificationManager::RegisterNotification() {
    // Read once, so all entries are measured from the same moment.
    zv::Ticks now = zv::time().localNow();
    // Whole seconds since local midnight, truncated toward zero.
    int64_t nowInDay = (now % zv::kTicksPerDay) / zv::kTicksPerSecond;
    zv::Log::Message("currentSecondInDay " + std::to_string(nowInDay));
    // An empty list would leave no valid index for the draw below.
    if (notificationContents.empty()) {
        zv::Log::Error("NOTIFICATIONS: no reminder texts in the data - nothing scheduled");
        return;
    }
    for (int32_t d = 0; d < dayLoop; ++d) {
        for (const zv::Vec2& time : hourNotification) {
            // Drawn for every entry, also for the ones skipped below, so the sequence of
            // texts does not depend on the time of day.
            int index = zv::random().Range(0, static_cast<int>(notificationContents.size()));
            const NotificationContent& content = notificationContents[static_cast<size_t>(index)];
            int64_t h = static_cast<int64_t>(time.x);
            int64_t m = static_cast<int64_t>(time.y);
            // At 10:00 nowInDay is 36000. A 20:15 reminder gives 72000 - 36000 + 900 = 36900
            // seconds. A 9:30 one gives -1800, so it is skipped today, and tomorrow it lies -1800
            // + 86400 = 84600 seconds ahead.
            int64_t delay = h * 3600 - nowInDay + m * 60;
            if (d == 0 && delay < 1) continue;  // today's time is not at least a second ahead
            // The fraction of a second that nowInDay cut off is still in now, so delivery can fall
            // up to a second after the full minute.
            zv::Ticks deliveryTime = now + (delay + int64_t{d} * 86400) * zv::kTicksPerSecond;
            zv::Log::Message("SendNotification day " + std::to_string(d) + "," + std::to_string(h) + "," +
                             std::to_string(m));
            SendNotification(content.title, content.body, deliveryTime, NotificationChannel::DefaultChannel,
                             std::nullopt, false, APP_ICON_SMALL, APP_ICON_LARGE);
        }
    }
}

void MobileNotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                 zv::Ticks deliveryTime, NotificationChannel channelId,
                                                 std::optional<int> badgeNumber, bool reschedule,
                                                 const std::string& smallIcon, const std::string& largeIcon) {
    if (!hasManager()) return;
    zv::NotificationRequest request;
    request.title = title;
    request.body = body;
    request.deliveryTimeLocal = deliveryTime;
    request.smallIcon = smallIcon;
    request.largeIcon = largeIcon;
    // Has to equal the channel id given in InitChannels, so both come from
    // NotificationChannelName.
    request.group = NotificationChannelName(channelId);
    request.badgeNumber = badgeNumber;
    request.reschedule = reschedule;
    // The service creates and schedules in one call; a notification it cannot create
    // skips this entry without its log line, as a failed creation stops before it.
    if (_manager->Schedule(request)) zv::Log::Message("ScheduleNotification " + body);
}

void MobileNotificationManager::OnApplicationFocus(bool focus) {
    // Tests the pointer directly instead of calling hasManager, so gaining focus without a service
    // logs nothing.
    if (!focus || !_manager) return;
    if (_manager->IsInitialized())
        cancelAndDismiss();
    else
        InitChannels();
}

void MobileNotificationManager::OnApplicationPause(bool pause) {
    if (pause) {
        zv::Log::Message("RegisterNotification");
        RegisterNotification();
        return;
    }
    if (_manager && _manager->IsInitialized()) {
        zv::Log::Message("CancelAllNotifications");
        cancelAndDismiss();
    }
}

void MobileNotificationManager::OnApplicationQuit() {
    if (!hasManager()) return;
    // Removes the week that an earlier pause may have scheduled, before a fresh one is added. It
    // must come first, or it would wipe the new reminders too. Notifications already on display
    // are left alone.
    _manager->CancelAllScheduled();
    RegisterNotification();
}

}  // namespace zevora
