// Desktop notifications over D-Bus (GIO): Notify and CloseNotification of
// org.freedesktop.Notifications on the session bus at `address`. The connection is made at
// the first reminder, not at start-up. Calls wait at most two seconds; a failure is logged
// once (until a call works again) and the reminder goes to the log instead.
#pragma once

#include <string>

#include "platform/sandbox/desktop_notifier.h"

typedef struct _GDBusConnection GDBusConnection;

namespace zv {

class DbusDesktopNotifier final : public IDesktopNotifier {
  public:
    explicit DbusDesktopNotifier(std::string address, std::string appName = "Zevora");
    ~DbusDesktopNotifier() override;
    DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
    DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

    std::optional<uint32_t> Show(const std::string& title, const std::string& body) override;
    void Close(uint32_t id) override;

  private:
    bool connect();
    void failed(const std::string& what);

    std::string address_;
    std::string appName_;
    GDBusConnection* connection_ = nullptr;
    bool failing_ = false;
    LogDesktopNotifier log_;
};

}  // namespace zv
