// Local notifications: channels, scheduling at a local date and time, and wiping every
// scheduled and displayed reminder. The desktop sandbox keeps the schedule in
// <dataDir>/notifications.json and shows due reminders through the desktop's
// notifications (sandbox_notifications.h); the fake records every call (fakes/).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"

namespace zv {

struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
};

struct NotificationRequest {
    std::string title;
    std::string body;
    std::optional<Ticks> deliveryTimeLocal;  // local ticks; empty means now
    std::string smallIcon;
    std::string largeIcon;
    std::string group;  // the channel id on Android
    std::optional<int> badgeNumber;
    bool reschedule = false;  // keep it across a device restart
};

class INotifications {
  public:
    virtual ~INotifications() = default;
    virtual bool IsInitialized() const = 0;
    // Creates the channels; `done` runs on the main thread once they exist.
    virtual void InitializeAsync(const std::vector<NotificationChannelInfo>& channels,
                                 std::function<void()> done) = 0;
    // False when the notification could not be created (the entry is skipped).
    virtual bool Schedule(const NotificationRequest& request) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void DismissAllDisplayed() = 0;
};

}  // namespace zv
