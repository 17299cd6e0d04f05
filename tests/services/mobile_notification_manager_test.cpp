/*
 * Drives the reminder manager with a fake notification service, a settable clock and hand-raised
 * app events. Leaving the app (pause or quit) makes the manager schedule a week of reminders in
 * the fake, and coming back (resume or focus) makes it wipe them. The tests move the clock, raise
 * an event and read the fake's lists and the log. The last test stands apart and checks the parser
 * of the settings data, including its error texts and its built-in fallback.
 */
#include "services/mobile_notification_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/event_calendar.h"
#include "platform/sdk/fakes/fake_notifications.h"
#include "platform/ui/app_events.h"
#include "services/notification_settings.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// Turns a calendar text into ticks, moved by a possibly negative or fractional number of seconds.
// Text that does not parse fails the test and counts as 0 ticks.
zv::Ticks Local(const char* text, double extraSeconds = 0) {
    auto t = ParseCalendarTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0) + static_cast<zv::Ticks>(extraSeconds * zv::kTicksPerSecond);
}

class Reminders : public testing::GameFixture {
  protected:
    // The event service is registered before the manager is added, and the fake, times and texts
    // are in place before the first frame, because Start runs in that frame. Two times a day over
    // seven days make 14 possible reminders, the number the tests below count from.
    Reminders() {
        clock.SetFixedOffset(0);
        engine->SetService<zv::AppEvents>(&events);
        zv::SceneObject* holder = engine->scene().CreateObject("MobileNotificationManager");
        manager = holder->AddComponent<MobileNotificationManager>();
        manager->_manager = &fake;
        manager->hourNotification = {{12, 0}, {20, 0}};
        manager->notificationContents = {{"A", "first"}, {"B", "second"}, {"C", "third"}};
        Frame();  // Start: the channel is created, then the package finishes initialising
        Frame();
    }

    void At(const char* local, double extraSeconds = 0) { clock.SetLocal(Local(local, extraSeconds)); }
    // Keeps the order in which the reminders were scheduled, so comparing with a list checks the
    // order too.
    std::vector<std::string> FireTimes() const {
        std::vector<std::string> out;
        for (const auto& n : fake.scheduled) out.push_back(zv::LocalTimeText(n.fireLocal));
        return out;
    }

    zv::AppEvents events;
    zv::FakeNotifications fake;
    MobileNotificationManager* manager = nullptr;
};

TEST_F(Reminders, FirstFrameCreatesTheOneChannelAndWipesWhatWasPending) {
    EXPECT_TRUE(fake.IsInitialized());
    ASSERT_EQ(fake.channels.size(), 1u);
    EXPECT_EQ(fake.channels[0].id, "DefaultChannel");
    EXPECT_EQ(fake.channels[0].name, "Zevora");
    EXPECT_EQ(fake.channels[0].description, "Zevora notifications");
    EXPECT_EQ(fake.cancelCalls, 1);
    EXPECT_EQ(fake.dismissCalls, 1);
    EXPECT_TRUE(log.Contains("nnit"));
}

// 20:30 is 20 * 3600 + 30 * 60 = 73800 seconds into the day. Noon (43200) and 20:00 (72000) are
// both past, so day 0 gives nothing and days 1 to 6 give two each, 12 in all.
TEST_F(Reminders, LeavingAtHalfPastEightSchedulesTheNextSixDaysOnly) {
    At("2026-12-24T20:30:00");
    events.SetPaused(true);
    std::vector<std::string> expected;
    for (int day = 25; day <= 30; ++day)
        for (const char* hm : {"12:00", "20:00"})
            expected.push_back("2026-12-" + std::to_string(day) + "T" + hm + ":00.000");
    EXPECT_EQ(FireTimes(), expected);
    for (const auto& n : fake.scheduled) {
        EXPECT_EQ(n.request.group, "DefaultChannel");
        EXPECT_EQ(n.request.smallIcon, "icon_0");
        EXPECT_EQ(n.request.largeIcon, "icon_1");
        EXPECT_FALSE(n.request.badgeNumber);
        EXPECT_FALSE(n.request.reschedule);
    }
    EXPECT_TRUE(log.Contains("RegisterNotification"));
    EXPECT_TRUE(log.Contains("currentSecondInDay 73800"));
    // The numbers are day offset, hour and minute. A skipped time writes no such line, hence the
    // check that day 0 is absent.
    EXPECT_TRUE(log.Contains("SendNotification day 1,12,0"));
    EXPECT_FALSE(log.Contains("SendNotification day 0,12,0"));
}

// Today's time counts only when it is at least one whole second ahead; the seconds since
// midnight are cut to whole seconds, so the delivery keeps the fraction of "now".
TEST_F(Reminders, TodaysTimeNeedsOneWholeSecondAhead) {
    // At 11:59:59.5 the seconds are cut to 43199, so the delay to noon (43200) is 1 second and the
    // reminder fires at 12:00:00.5. At 11:59:00 the delay is 60 and it fires exactly at noon.
    struct Case {
        double secondsAfter115959;
        const char* firstFire;  // "" when today's noon is skipped
    } cases[] = {
        {0.5, "2026-12-24T12:00:00.500"},
        {0.9, "2026-12-24T12:00:00.900"},
        {-59.0, "2026-12-24T12:00:00.000"},
        {1.0, ""},  // 12:00:00 sharp: delay 0
        {1.5, ""},
    };
    manager->hourNotification = {{12, 0}};
    for (const Case& c : cases) {
        // Emptied first, so that the count below belongs to this case alone.
        fake.CancelAllScheduled();
        At("2026-12-24T11:59:59", c.secondsAfter115959);
        manager->RegisterNotification();
        std::string today = std::string(c.firstFire);
        size_t expectedCount = today.empty() ? 6 : 7;
        ASSERT_EQ(fake.scheduled.size(), expectedCount) << c.secondsAfter115959;
        std::string first = FireTimes().front();
        // When today is skipped, the first reminder is compared to the minute only, because the
        // fraction carries over: from 12:00:00.5 it fires the next day at 12:00:00.5.
        if (!today.empty())
            EXPECT_EQ(first, today) << c.secondsAfter115959;
        else
            EXPECT_EQ(first.substr(0, 16), "2026-12-25T12:00") << c.secondsAfter115959;
    }
}

// At 08:00 both of today's times are still ahead, so a full 7 * 2 = 14 are scheduled. Quitting
// after a pause has to replace that set; adding to it would give 28.
TEST_F(Reminders, PauseThenQuitLeavesOneWeekNotTwo) {
    At("2026-12-24T08:00:00");
    events.SetPaused(true);
    EXPECT_EQ(fake.scheduled.size(), 14u);
    events.onQuit.Raise();
    EXPECT_EQ(fake.scheduled.size(), 14u);
}

TEST_F(Reminders, ComingBackRemovesPendingAndShownReminders) {
    At("2026-12-24T08:00:00");
    events.SetPaused(true);
    At("2026-12-25T13:00:00");
    // Moves the clock past three reminders, so that the return has both shown and pending ones to
    // remove.
    ASSERT_EQ(fake.Fire(zv::time().localNow()), 3);  // the 24th at 12:00 and 20:00, the 25th at 12:00
    // Startup may have logged a cancel already; after clearing, the line can only come from the
    // resume.
    log.Clear();
    events.SetPaused(false);
    EXPECT_TRUE(fake.scheduled.empty());
    EXPECT_TRUE(fake.displayed.empty());
    EXPECT_TRUE(log.Contains("CancelAllNotifications"));

    // Focus coming back wipes too; losing it does nothing.
    events.SetPaused(true);
    events.SetFocused(false);
    EXPECT_FALSE(fake.scheduled.empty());
    events.SetFocused(true);
    EXPECT_TRUE(fake.scheduled.empty());
}

// With initialisation held, regaining focus makes one initialise call that stays unfinished until
// the release at the end.
TEST_F(Reminders, FocusBeforeThePackageIsReadyInitialisesItAgain) {
    fake.Command({"clear"}, nullptr);
    fake.Command({"init", "hold"}, nullptr);
    events.SetFocused(false);
    events.SetFocused(true);
    EXPECT_EQ(fake.initializeCalls, 1);
    EXPECT_FALSE(fake.IsInitialized());
    // Not initialised yet: a resume leaves the schedule alone.
    events.SetPaused(true);
    // Compared with the count before the resume, not with a fixed number: what matters is that the
    // resume removes nothing.
    size_t pending = fake.scheduled.size();
    events.SetPaused(false);
    EXPECT_EQ(fake.scheduled.size(), pending);
    fake.Command({"init", "release"}, nullptr);
    EXPECT_TRUE(fake.IsInitialized());
}

// The attempt is logged before the entry is created, so "SendNotification" appears while no
// "ScheduleNotification" line follows.
TEST_F(Reminders, AnEntryThePackageCannotCreateIsSkipped) {
    At("2026-12-24T08:00:00");
    fake.createFails = true;
    events.SetPaused(true);
    EXPECT_TRUE(fake.scheduled.empty());
    EXPECT_TRUE(log.Contains("SendNotification day 0,12,0"));
    // Texts are drawn at random, so all three have to be counted to prove that none was scheduled.
    EXPECT_EQ(log.Count("ScheduleNotification first") + log.Count("ScheduleNotification second") +
                  log.Count("ScheduleNotification third"),
              0);
}

TEST_F(Reminders, ATextIsDrawnForSkippedEntriesToo) {
    // Same seed, same draws: leaving before noon and after both times draw 14 texts, so
    // the days both schedule get the same texts.
    At("2026-12-24T08:00:00");
    // A copy of the generator's state, put back before the second run so that both runs draw the
    // same sequence.
    zv::Random saved = engine->random();
    manager->RegisterNotification();
    std::vector<std::string> early;
    for (const auto& n : fake.scheduled) early.push_back(n.request.title);
    fake.CancelAllScheduled();
    engine->random() = saved;
    At("2026-12-24T21:00:00");
    manager->RegisterNotification();
    ASSERT_EQ(fake.scheduled.size(), 12u);
    // The late run drops both of today's entries but still uses up their draws. Its first
    // reminder, the 25th at noon, therefore matches the third title of the early run.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(fake.scheduled[i].request.title, early[i + 2]) << i;
}

TEST_F(Reminders, NoTextsOrNoServiceSchedulesNothingAndSaysSo) {
    manager->notificationContents.clear();
    manager->RegisterNotification();
    EXPECT_TRUE(fake.scheduled.empty());
    EXPECT_TRUE(log.Contains(zv::LogLevel::Error,
                             "NOTIFICATIONS: no reminder texts in the data - nothing scheduled"));
    // Without a service, pause and quit must both pass without touching the null pointer. The
    // texts are still empty here, so the missing service is reported even then.
    manager->_manager = nullptr;
    events.SetPaused(true);
    events.onQuit.Raise();
    EXPECT_TRUE(log.Contains(zv::LogLevel::Warning,
                             "NOTIFICATIONS: no notification service in this build - no reminders"));
}

TEST(NotificationSettingsData, ShippedFileAndBrokenOnes) {
    auto shipped = ParseNotificationSettings(
        nlohmann::json::parse(
            R"({"hourNotification":[[12,0],[20,30]],"notificationContents":[{"title":"t","body":"b"}]})"),
        nullptr);
    ASSERT_TRUE(shipped);
    // The text above has no "dayLoop", so 7 is the default. Each time pair is stored with the hour
    // in x and the minute in y.
    EXPECT_EQ(shipped->dayLoop, 7);
    ASSERT_EQ(shipped->hourNotification.size(), 2u);
    EXPECT_EQ(shipped->hourNotification[1].y, 30);

    // Each text must be refused with a message that contains the given fragment, so the reader
    // learns which rule was broken. Hour 24 is the first value past the valid 0 to 23.
    struct Bad {
        const char* json;
        const char* rule;
    } bad[] = {
        {R"([])", "must be an object"},
        {R"({"dayLoop":0,"hourNotification":[],"notificationContents":[{"title":"t","body":"b"}]})",
         "\"dayLoop\""},
        {R"({"notificationContents":[{"title":"t","body":"b"}]})", "\"hourNotification\" array"},
        {R"({"hourNotification":[[24,0]],"notificationContents":[{"title":"t","body":"b"}]})", "outside"},
        {R"({"hourNotification":[[12]],"notificationContents":[{"title":"t","body":"b"}]})",
         "[hour, minute]"},
        {R"({"hourNotification":[[12,0]],"notificationContents":[]})", "at least one text"},
        {R"({"hourNotification":[[12,0]],"notificationContents":[{"title":"t"}]})", "\"body\""},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(ParseNotificationSettings(nlohmann::json::parse(b.json), &error)) << b.json;
        EXPECT_NE(error.find(b.rule), std::string::npos) << error;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("notifications.json: ", 0), 0u) << error;
    }
    // No data at all: the built-in copy, which has texts and times.
    NotificationSettings fallback = LoadNotificationSettings(nullptr);
    EXPECT_FALSE(fallback.notificationContents.empty());
    EXPECT_FALSE(fallback.hourNotification.empty());
}

}  // namespace
}  // namespace zevora
