// The D-Bus notifier against a private session bus (dbus-daemon in a child process) with
// a stand-in notification daemon served from a thread of the test.
#include "platform/sandbox/dbus_desktop_notifier.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/log/log.h"
#include "support/sdk_test_support.h"

// POSIX leaves the declaration of environ to the program. posix_spawnp below passes it on, so the
// bus child inherits this process's environment.
extern char** environ;

namespace zv {
namespace {

// GDBus checks incoming calls against these signatures before onCall sees them. The "in" arguments
// of Notify add up to (susssasa{sv}i), the same tuple onCall unpacks, so a change to one must be
// made in the other.
constexpr const char* kIntrospection = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
</interface></node>)";

// A private bus: dbus-daemon listening on a socket in a scratch folder.
class PrivateBus {
  public:
    // Spawns the daemon, then polls every 10 ms for its socket, for up to 10 seconds. A failed
    // start does not throw: `ready` stays false and the caller must test it before using
    // `address`.
    explicit PrivateBus(const std::string& dir) {
        std::string socket = dir + "/bus";
        address = "unix:path=" + socket;
        std::string listen = "--address=" + address;
        // --nofork keeps the bus in the spawned process itself, so pid_ stays the right target for
        // the destructor's SIGTERM and waitpid.
        std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork", listen};
        // These pointers reach into the strings of `args`, so `args` must be filled first and left
        // alone until the spawn has returned. The closing null ends the list for the child.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp returns an error number and may leave the pid undefined on failure. Zero is
        // stored instead, which the wait loop and the destructor take as "no child".
        if (posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code ec;
        while (pid_ && !std::filesystem::exists(socket, ec) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready = pid_ && std::filesystem::exists(socket, ec);
    }
    // The waitpid after the signal reaps the child; without it a zombie would remain until the
    // test process ends.
    ~PrivateBus() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string address;
    bool ready = false;

  private:
    pid_t pid_ = 0;
};

// Owns org.freedesktop.Notifications on the bus and records the calls.
class StandInDaemon {
  public:
    // Starts the serving thread and waits up to 500 x 10 ms, 5 seconds, for it to report success
    // or failure. The lock is dropped during each sleep, otherwise serve() could not set its flag.
    explicit StandInDaemon(const std::string& address) : thread_([this, address] { serve(address); }) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (int i = 0; i < 500 && !ready_ && !failed_; ++i) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lock.lock();
        }
    }
    // The join has to finish before the members go away, because onCall reaches them through a raw
    // pointer on the other thread.
    ~StandInDaemon() {
        stop_ = true;
        thread_.join();
    }
    bool ready() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ready_;
    }
    // Hands out a copy made under the lock, since the serving thread may append while the test
    // compares.
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

  private:
    // Runs on the serving thread. The interface declares two methods, so whatever is not Notify is
    // taken as CloseNotification.
    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* params, GDBusMethodInvocation* invocation, gpointer self) {
        auto* d = static_cast<StandInDaemon*>(self);
        std::lock_guard<std::mutex> lock(d->mutex_);
        if (g_strcmp0(method, "Notify") == 0) {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            gint32 timeout;
            // The & strings are borrowed from `params` and must not be freed or kept past this
            // call. The two nulls skip the actions and hints.
            g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr,
                          nullptr, &timeout);
            // Recorded before the reply goes out, so a caller that waits for its reply finds the
            // call already in the list.
            d->calls_.push_back(std::string("Notify ") + app + "|" + summary + "|" + body);
            // The id is a constant 7, which the test expects back from Show and then passes to
            // Close.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
        } else {
            guint32 id = 0;
            g_variant_get(params, "(u)", &id);
            d->calls_.push_back("Close " + std::to_string(id));
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void serve(const std::string& address) {
        GMainContext* context = g_main_context_new();
        // Must come before the registration: GDBus delivers method calls to the context that is
        // the thread default at that moment, and the loop below iterates this one.
        g_main_context_push_thread_default(context);
        // The message-bus flag makes GDBus register with the bus while connecting; the bus would
        // not serve RequestName without that step.
        auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        GDBusConnection* bus =
            g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        guint registration = 0;
        bool owned = false;
        if (bus && node) {
            static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so a client that sees the
            // name owned also finds an object to answer it.
            registration = g_dbus_connection_register_object(
                bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                // Reply 1 means this connection became the primary owner; other replies count as
                // failure.
                owned = result == 1;
                g_variant_unref(reply);
            }
        }
        {
            // Exactly one of the two flags is set, and either ends the constructor's wait, so a
            // failure is not paid for with the full 5 seconds.
            std::lock_guard<std::mutex> lock(mutex_);
            (owned && registration ? ready_ : failed_) = true;
        }
        // The iteration does not block (FALSE), so stop_ is looked at about every 2 ms; a blocking
        // one could leave the destructor stuck in join.
        while (!stop_)
            g_main_context_iteration(context, FALSE),
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (registration) g_dbus_connection_unregister_object(bus, registration);
        if (node) g_dbus_node_info_unref(node);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // Guards calls_, ready_ and failed_. stop_ is atomic and read without it.
    std::mutex mutex_;
    std::vector<std::string> calls_;
    bool ready_ = false, failed_ = false;
    std::atomic<bool> stop_{false};
    // Declared last so that the mutex, list and flags exist before the thread starts using them.
    std::thread thread_;
};

TEST(DbusDesktopNotifierTest, ShowsAndClosesThroughTheNotificationsServiceAndLogsWithoutOne) {
    sdktest::ScratchDir dir;
    PrivateBus bus(dir.path());
    if (!bus.ready) GTEST_SKIP() << "dbus-daemon is not available here";
    Log::SetEchoToStderr(false);
    LogCapture log;
    {
        // Nobody owns the name yet: the reminder goes to the log, the failure is said once.
        DbusDesktopNotifier notifier(bus.address);
        EXPECT_FALSE(notifier.Show("Dress-up time!", "first"));
        EXPECT_FALSE(notifier.Show("Dress-up time!", "second"));
        EXPECT_TRUE(log.Contains("NOTIFICATIONS: reminder due: Dress-up time! - second"));
        // Two failed Shows must add up to one warning, not two, while each reminder text can still
        // reach the log.
        int warnings = 0;
        for (const auto& e : log.entries())
            if (e.level == LogLevel::Warning &&
                e.text.rfind("NOTIFICATIONS: desktop notifications unavailable", 0) == 0)
                ++warnings;
        EXPECT_EQ(warnings, 1);
    }
    // Started only now, so the block above ran on a bus where the name had no owner.
    StandInDaemon daemon(bus.address);
    ASSERT_TRUE(daemon.ready());
    DbusDesktopNotifier notifier(bus.address);
    EXPECT_EQ(notifier.Show("Your runway is waiting!", "New outfits just arrived."),
              std::optional<uint32_t>(7));
    notifier.Close(7);
    EXPECT_EQ(daemon.calls(),
              (std::vector<std::string>{"Notify Zevora|Your runway is waiting!|New outfits just arrived.",
                                        "Close 7"}));
    EXPECT_TRUE(log.Contains("NOTIFICATIONS: shown on the desktop: Your runway is waiting!"));
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace zv
