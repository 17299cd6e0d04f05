/*
 * Sends reminders to the desktop's notification service through blocking D-Bus calls. Show and
 * Close both go through connect(), which opens the bus connection on demand and replaces one that
 * has closed. A failed step ends in failed(), which warns only for the first of a run of failures,
 * and Show then hands the reminder to the log notifier.
 */
#include "platform/sandbox/dbus_desktop_notifier.h"

#include <gio/gio.h>

#include "platform/log/log.h"

namespace zv {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 2000;

// Takes ownership of the error: the text is copied before the error is freed, and a null error
// gives "unknown error".
std::string takeMessage(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}
}  // namespace

DbusDesktopNotifier::DbusDesktopNotifier(std::string address, std::string appName)
    : address_(std::move(address)), appName_(std::move(appName)) {}

DbusDesktopNotifier::~DbusDesktopNotifier() {
    if (connection_) {
        // The connection was opened for this object alone, not taken from GIO's shared bus, so
        // closing it cuts off no other user.
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
}

void DbusDesktopNotifier::failed(const std::string& what) {
    if (!failing_) Log::Warning("NOTIFICATIONS: desktop notifications unavailable (" + what + ")");
    failing_ = true;
}

bool DbusDesktopNotifier::connect() {
    // A closed connection cannot be reopened, so it is released and a new one made, which lets
    // notifications recover after the bus restarts.
    if (connection_ && !g_dbus_connection_is_closed(connection_)) return true;
    if (connection_) {
        g_object_unref(connection_);
        connection_ = nullptr;
    }
    GError* error = nullptr;
    // The first flag makes this side authenticate as the client; the second registers with the
    // message bus, which is needed before calling services by name.
    auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    connection_ = g_dbus_connection_new_for_address_sync(address_.c_str(), flags, nullptr, nullptr, &error);
    if (!connection_) {
        failed("cannot reach the session bus: " + takeMessage(error));
        return false;
    }
    // The game decides when to quit; a bus that goes away is not a reason to.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    return true;
}

std::optional<uint32_t> DbusDesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (connect()) {
        GVariantBuilder actions, hints;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        // Texts go as D-Bus string arguments; GVariant wants valid UTF-8.
        gchar* summary = g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size()));
        gchar* text = g_utf8_make_valid(body.c_str(), static_cast<gssize>(body.size()));
        // Zero asks for a new notification rather than replacing an old one, and -1 leaves the
        // display time to the desktop. g_variant_new copies the strings, so they can be freed at
        // once, and it consumes both builders.
        GVariant* args =
            g_variant_new("(susssasa{sv}i)", appName_.c_str(), 0u, "", summary, text, &actions, &hints, -1);
        g_free(summary);
        g_free(text);
        GError* error = nullptr;
        // The call takes over the floating args, so they are not released here. A reply of another
        // type than "(u)" comes back as an error.
        GVariant* reply = g_dbus_connection_call_sync(connection_, kService, kPath, kService, "Notify", args,
                                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                                      kTimeoutMs, nullptr, &error);
        if (reply) {
            guint32 id = 0;
            g_variant_get(reply, "(u)", &id);
            g_variant_unref(reply);
            failing_ = false;
            Log::Message("NOTIFICATIONS: shown on the desktop: " + title);
            return id;
        }
        failed(takeMessage(error));
    }
    // Reached when connecting or the call failed; the result is then empty, so the caller has no
    // id to close.
    return log_.Show(title, body);
}

void DbusDesktopNotifier::Close(uint32_t id) {
    if (!connect()) return;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection_, kService, kPath, kService, "CloseNotification",
                                                  g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                  kTimeoutMs, nullptr, &error);
    if (reply) {
        g_variant_unref(reply);
        return;
    }
    failed(takeMessage(error));
}

}  // namespace zv
