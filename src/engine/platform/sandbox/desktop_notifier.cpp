/*
 * Chooses how reminders reach the user: over D-Bus when a session bus address is found, otherwise
 * as log lines. The choice tests only for an address; whether the bus answers shows at the first
 * reminder.
 */
#include "platform/sandbox/desktop_notifier.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/sandbox/dbus_desktop_notifier.h"

namespace zv {

std::optional<uint32_t> LogDesktopNotifier::Show(const std::string& title, const std::string& body) {
    Log::Message("NOTIFICATIONS: reminder due: " + title + " - " + body);
    return std::nullopt;
}

std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) return env;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::string socket = std::string(runtime) + "/bus";
        // With an error code, a missing or unreadable path gives false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_socket(socket, ec)) return "unix:path=" + socket;
    }
    return {};
}

std::unique_ptr<IDesktopNotifier> MakeDesktopNotifier() {
    std::string address = SessionBusAddress();
    if (!address.empty()) return std::make_unique<DbusDesktopNotifier>(address);
    Log::Message("NOTIFICATIONS: no session bus - due reminders are written to the log");
    return std::make_unique<LogDesktopNotifier>();
}

}  // namespace zv
