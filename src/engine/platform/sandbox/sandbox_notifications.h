// Desktop local notifications. The schedule lives in <dataDir>/notifications.json, a JSON
// array with one record per pending reminder (notification_record.h), one record a line;
// the file is rewritten whenever the schedule changes (each reminder scheduled, each one
// shown) and holds [] once everything is cancelled. A reminder whose local time has come
// is shown through the desktop notifier (D-Bus, or the log) when Poll sees it: the app
// polls every pass of its loop, also while the window is minimised. Dismissing takes the
// shown ones off the desktop again.
//
// Initialisation completes one frame after it is asked for (a phone's package does it in
// a routine). Files are written whole into a temporary file and renamed over the old one,
// so a reader never sees half a schedule; a write failure is logged once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox/desktop_notifier.h"
#include "platform/sdk/notification_record.h"
#include "platform/sdk/notifications.h"

namespace zv {

class SandboxNotifications final : public INotifications {
  public:
    // Null `desktop`: MakeDesktopNotifier() is asked at the first due reminder.
    explicit SandboxNotifications(const std::string& dataDir,
                                  std::unique_ptr<IDesktopNotifier> desktop = nullptr);

    bool IsInitialized() const override { return initialized_; }
    void InitializeAsync(const std::vector<NotificationChannelInfo>& channels,
                         std::function<void()> done) override;
    bool Schedule(const NotificationRequest& request) override;
    void CancelAllScheduled() override;
    void DismissAllDisplayed() override;

    // Shows every reminder due at `localNow` (local ticks); returns how many.
    int Poll(Ticks localNow);

    const std::string& path() const { return path_; }
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    const std::vector<NotificationChannelInfo>& channels() const { return channels_; }

  private:
    bool writeSchedule();

    std::string path_;
    std::unique_ptr<IDesktopNotifier> desktop_;
    std::vector<NotificationChannelInfo> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<uint32_t> shownOnDesktop_;
    int nextId_ = 1;
    bool initialized_ = false;
    bool failing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
