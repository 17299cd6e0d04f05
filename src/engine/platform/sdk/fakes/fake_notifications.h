// Scriptable local notifications for tests and the automation script: keeps the channels,
// the scheduled reminders and the shown ones in memory, and counts the wipes.
// Initialisation completes one frame after it is asked for, unless held.
// Words (after "fake notifications"):
//   create fail|ok     the manager gives no notification (every entry is skipped) / it does
//   init hold|release  initialisation waits / a held initialisation completes now
//   fire               every scheduled reminder whose time has come (game wall clock) is shown
//   clear              forget everything: not initialised, nothing scheduled or shown
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/notification_record.h"
#include "platform/sdk/notifications.h"

namespace zv {

class FakeNotifications final : public INotifications {
  public:
    static constexpr const char* kName = "notifications";

    bool IsInitialized() const override { return initialized_; }
    void InitializeAsync(const std::vector<NotificationChannelInfo>& channels,
                         std::function<void()> done) override;
    bool Schedule(const NotificationRequest& request) override;
    void CancelAllScheduled() override;
    void DismissAllDisplayed() override;

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    // Shows every scheduled reminder due at `localNow`; returns how many.
    int Fire(Ticks localNow);

    std::vector<NotificationChannelInfo> channels;
    std::vector<ScheduledNotification> scheduled;
    std::vector<ScheduledNotification> displayed;
    int initializeCalls = 0;
    int cancelCalls = 0;
    int dismissCalls = 0;
    bool createFails = false;

  private:
    void completeInit();

    bool initialized_ = false;
    bool holdInit_ = false;
    bool initPending_ = false;
    std::function<void()> pendingDone_;
    int nextId_ = 1;
    // Answers still queued when the fake goes away are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
