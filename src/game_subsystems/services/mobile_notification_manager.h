// Calls the player back while they are away: each time the game goes to the background
// or quits it schedules a week of reminders at the times of day in the data, and each
// return to the foreground cancels and clears them all, so no reminder fires while the
// game is played.
//
// Lifecycle (from the app's events):
//   first frame        InitChannels() if the package is not initialised
//   focus gained       initialised: cancel and dismiss everything; else InitChannels()
//   focus lost         nothing
//   paused             "RegisterNotification", RegisterNotification()
//   resumed            initialised: "CancelAllNotifications", cancel and dismiss
//   quit               cancel everything, then RegisterNotification()
// So a pause followed by a quit leaves one week of reminders, not two.
//
// Depends on: the notifications service (`_manager`, from zv::Services), the app events
// service, the wall clock and the engine's random numbers. Texts and times come from
// data/notifications.json (notification_settings.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton_dont_destroy.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/sdk/notifications.h"
#include "platform/time/clock.h"
#include "services/notification_content.h"

namespace zevora {

class MobileNotificationManager : public SingletonDontDestroy<MobileNotificationManager> {
  public:
    static constexpr const char* APP_ICON_SMALL = "icon_0";
    static constexpr const char* APP_ICON_LARGE = "icon_1";

    // Days to schedule, today included.
    int32_t dayLoop = 7;
    // One entry per daily reminder: x the hour, y the minute (both cut to whole numbers).
    std::vector<zv::Vec2> hourNotification;
    std::vector<NotificationContent> notificationContents;
    // The local-notification package; the game skips reminders without one.
    zv::INotifications* _manager = nullptr;

    // Creates the "DefaultChannel" channel ("Zevora"), then wipes what is pending.
    void InitChannels();
    // `deliveryTime` in local ticks.
    void SendNotification(const std::string& title, const std::string& body, zv::Ticks deliveryTime,
                          NotificationChannel channelId, std::optional<int> badgeNumber, bool reschedule,
                          const std::string& smallIcon, const std::string& largeIcon);
    // Schedules dayLoop days × hourNotification from now; today's times less than one
    // second ahead are skipped.
    void RegisterNotification();

    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void cancelAndDismiss();
    bool hasManager();

    bool warnedNoManager_ = false;
    zv::Connections appEvents_;
};

}  // namespace zevora
