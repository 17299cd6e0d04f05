/*
 * Exercises SandboxNotifications against a real scratch folder and a notifier that records instead
 * of displaying. Reminders go in through Schedule, are mirrored to notifications.json, and come
 * out through Poll, which hands the due ones to the notifier and returns how many there were. The
 * tests compare memory, file and recorded calls after these steps. Completion of initialisation is
 * the one result here that waits for an engine frame.
 */
#include "platform/sandbox/sandbox_notifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

// Remembers what the desktop was asked to show and to take away.
class RecordingNotifier final : public IDesktopNotifier {
  public:
    // Title and body are joined with a bar so that one comparison covers both. Ids count up from
    // 40, so two reminders get 40 and 41, and Close must be given those back.
    std::optional<uint32_t> Show(const std::string& title, const std::string& body) override {
        shown.push_back(title + "|" + body);
        return nextId++;
    }
    void Close(uint32_t id) override { closed.push_back(id); }

    std::vector<std::string> shown;
    std::vector<uint32_t> closed;
    uint32_t nextId = 40;
};

NotificationRequest Reminder(const std::string& title, Ticks fireLocal) {
    NotificationRequest r;
    r.title = title;
    r.body = title + " body";
    r.deliveryTimeLocal = fireLocal;
    r.smallIcon = "icon_0";
    r.largeIcon = "icon_1";
    r.group = "DefaultChannel";
    return r;
}

class SandboxNotificationsTest : public ::testing::Test {
  protected:
    SandboxNotificationsTest() {
        Log::SetEchoToStderr(false);
        clock.SetFixedOffset(0);
        auto recording = std::make_unique<RecordingNotifier>();
        // The raw pointer must be taken before the move. SandboxNotifications owns the notifier
        // afterwards, so desktop is usable just as long as notifications lives.
        desktop = recording.get();
        notifications = std::make_unique<SandboxNotifications>(dir.path(), std::move(recording));
    }
    ~SandboxNotificationsTest() override { Log::SetEchoToStderr(true); }

    // 2026-12-25 at the given hour, local.
    static Ticks Christmas(int hour) {
        // 1'798'156'800 is midnight of that day in seconds after the Unix epoch (20812 days of
        // 86400 s); hour 12 adds 43200 s. The zero offset set in the constructor lets the count
        // serve as local time.
        return kUnixEpochTicks + (1'798'156'800LL + hour * 3600LL) * kTicksPerSecond;
    }
    nlohmann::json File() { return nlohmann::json::parse(sdktest::ReadFile(dir / "notifications.json")); }

    sdktest::ScratchDir dir;
    ManualClock clock;
    Engine engine{clock};
    RecordingNotifier* desktop = nullptr;
    std::unique_ptr<SandboxNotifications> notifications;
};

TEST_F(SandboxNotificationsTest, TheScheduleFileHoldsOneRecordPerReminderAndIsEmptiedOnCancel) {
    NotificationRequest badged = Reminder("Second", Christmas(20));
    // The first reminder sets no badge number and its record has no "badge" key at all; with 3 the
    // key appears between the icons and "reschedule".
    badged.badgeNumber = 3;
    ASSERT_TRUE(notifications->Schedule(Reminder("First", Christmas(12))));
    ASSERT_TRUE(notifications->Schedule(badged));

    auto lines = sdktest::ReadLines(dir / "notifications.json");
    // Two reminders make four lines: the brackets stand alone, and the comma ends the first record
    // so that the whole stays valid JSON.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(
        lines[1],
        R"({"id":1,"channel":"DefaultChannel","title":"First","text":"First body",)"
        R"("fireTime":"2026-12-25T12:00:00.000","smallIcon":"icon_0","largeIcon":"icon_1","reschedule":false},)");
    EXPECT_EQ(lines[2],
              R"({"id":2,"channel":"DefaultChannel","title":"Second","text":"Second body",)"
              R"("fireTime":"2026-12-25T20:00:00.000","smallIcon":"icon_0","largeIcon":"icon_1","badge":3,)"
              R"("reschedule":false})");
    EXPECT_EQ(lines[3], "]");

    notifications->CancelAllScheduled();
    EXPECT_EQ(sdktest::ReadFile(dir / "notifications.json"), "[]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp"));
}

// Whatever is planted under the schedule's names (a symlink to another file, a FIFO) is
// replaced, never written through or waited on.
TEST_F(SandboxNotificationsTest, PlantedSymlinksAndFifosAreReplacedNotFollowed) {
    std::string victim = dir / "victim.txt";
    sdktest::WriteFile(victim, "untouched\n");
    // Both names are planted, since a write through either link would change victim.txt.
    std::filesystem::create_symlink(victim, dir / "notifications.json.tmp");
    std::filesystem::create_symlink(victim, dir / "notifications.json");
    ASSERT_TRUE(notifications->Schedule(Reminder("First", Christmas(12))));
    EXPECT_EQ(sdktest::ReadFile(victim), "untouched\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "notifications.json"));
    EXPECT_EQ(File().size(), 1u);

    std::filesystem::remove(dir / "notifications.json");
    // Opening a FIFO for writing normally blocks until a reader comes, so using this one would
    // hang the test. The count of 2 below also shows that First was kept in memory although its
    // file was deleted.
    ASSERT_EQ(mkfifo((dir / "notifications.json.tmp").c_str(), 0600), 0);
    ASSERT_TRUE(notifications->Schedule(Reminder("Second", Christmas(13))));
    EXPECT_EQ(File().size(), 2u);
}

TEST_F(SandboxNotificationsTest, DueRemindersGoToTheDesktopAndLeaveTheSchedule) {
    notifications->Schedule(Reminder("Noon", Christmas(12)));
    notifications->Schedule(Reminder("Evening", Christmas(20)));
    // One tick before noon nothing is due; at noon exactly the reminder is, so the fire time
    // itself counts as due.
    EXPECT_EQ(notifications->Poll(Christmas(12) - 1), 0);
    EXPECT_TRUE(desktop->shown.empty());

    EXPECT_EQ(notifications->Poll(Christmas(12)), 1);
    EXPECT_EQ(desktop->shown, std::vector<std::string>{"Noon|Noon body"});
    nlohmann::json file = File();
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0]["title"], "Evening");

    // Evening was due at 20:00 and is polled at 23:00: a late reminder is still shown, not
    // skipped.
    EXPECT_EQ(notifications->Poll(Christmas(23)), 1);
    EXPECT_EQ(File(), nlohmann::json::array());
    // Coming back takes both off the desktop, once.
    notifications->DismissAllDisplayed();
    EXPECT_EQ(desktop->closed, (std::vector<uint32_t>{40, 41}));
    notifications->DismissAllDisplayed();
    EXPECT_EQ(desktop->closed.size(), 2u);
}

TEST_F(SandboxNotificationsTest, InitialisationCompletesOnALaterFrame) {
    bool done = false;
    notifications->InitializeAsync({{"DefaultChannel", "Zevora", "Zevora notifications"}},
                                   [&] { done = true; });
    EXPECT_FALSE(notifications->IsInitialized());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(notifications->IsInitialized());
    EXPECT_TRUE(done);
    ASSERT_EQ(notifications->channels().size(), 1u);
    EXPECT_EQ(notifications->channels()[0].name, "Zevora");
}

TEST_F(SandboxNotificationsTest, AnUnwritableScheduleIsReportedOnceAndKeptInMemory) {
    LogCapture log;
    std::filesystem::create_directory(dir / "notifications.json");  // a folder where the file should be
    // The results are ignored on purpose: what counts is one log line for two failed writes, and
    // that Poll still delivers both reminders.
    notifications->Schedule(Reminder("A", Christmas(12)));
    notifications->Schedule(Reminder("B", Christmas(13)));
    EXPECT_EQ(log.Count("SANDBOX: cannot write the reminder schedule " + (dir / "notifications.json")), 1);
    EXPECT_EQ(notifications->scheduled().size(), 2u);
    EXPECT_EQ(notifications->Poll(Christmas(14)), 2);
}

TEST(DesktopNotifierTest, WithoutABusAReminderIsALogLine) {
    LogCapture log;
    Log::SetEchoToStderr(false);
    LogDesktopNotifier notifier;
    // An empty optional stands for "no desktop id", so there is nothing to close later.
    EXPECT_FALSE(notifier.Show("Dress-up time!", "Pick a piece"));
    EXPECT_TRUE(log.Contains("NOTIFICATIONS: reminder due: Dress-up time! - Pick a piece"));
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace zv
