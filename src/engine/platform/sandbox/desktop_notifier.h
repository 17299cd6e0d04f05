// Shows a reminder on the desktop, the way a phone shows a local notification that falls
// due while the game is away. Two kinds:
//   DbusDesktopNotifier  the freedesktop notifications service on the session bus
//                        (org.freedesktop.Notifications), when a session bus exists
//   LogDesktopNotifier   one log line per reminder, for machines without one
// MakeDesktopNotifier picks the first that can work here; the D-Bus one falls back to a
// log line for a reminder it cannot deliver (no notification daemon on the bus).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zv {

class IDesktopNotifier {
  public:
    virtual ~IDesktopNotifier() = default;
    // The desktop's id of the shown notification, or nothing when it was only logged.
    virtual std::optional<uint32_t> Show(const std::string& title, const std::string& body) = 0;
    // Takes a shown notification off the desktop.
    virtual void Close(uint32_t id) = 0;
};

class LogDesktopNotifier final : public IDesktopNotifier {
  public:
    std::optional<uint32_t> Show(const std::string& title, const std::string& body) override;
    void Close(uint32_t) override {}
};

// The session bus address from the environment (DBUS_SESSION_BUS_ADDRESS, else the
// per-user socket $XDG_RUNTIME_DIR/bus when it exists); empty when there is none.
std::string SessionBusAddress();

std::unique_ptr<IDesktopNotifier> MakeDesktopNotifier();

}  // namespace zv
