// The Christmas window: yearly and fixed windows, their ends, and bad calendar data.
#include "content/event_calendar.h"

#include <gtest/gtest.h>

#include "content/game_data.h"
#include "event/noel_event_popup.h"
#include "platform/time/stored_date.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class EventCalendar : public testing::GameFixture {
  protected:
    EventCalendar() { clock.SetFixedOffset(0); }
    void Calendar(const char* start, const char* end) {
        engine->resources().Add<DataTable>("EventCalendar", std::make_shared<DataTable>(nlohmann::json{
                                                                {"startEvent", start}, {"endEvent", end}}));
    }
    void At(const char* local) { clock.SetLocal(*ParseCalendarTime(local)); }
    void AtFraction(const char* local, double seconds) {
        clock.SetLocal(*ParseCalendarTime(local) + static_cast<zv::Ticks>(seconds * zv::kTicksPerSecond));
    }
};

TEST_F(EventCalendar, ShippedYearlyWindowRunsEveryChristmasWithBothEndsIncluded) {
    RegisterGameData(engine->resources(), ZEVORA_SOURCE_DATA_DIR);
    struct Case {
        const char* local;
        double extra;
        bool in;
    };
    const Case cases[] = {
        {"2023-12-19T23:59:59", 0.999, false}, {"2023-12-20T00:00:00", 0, true},
        {"2023-12-27T23:59:59", 0, true},      {"2023-12-27T23:59:59", 0.001, false},
        {"2026-12-24T10:00:00", 0, true},      {"2026-12-28T00:00:00", 0, false},
        {"2031-12-20T00:00:00", 0, true},      {"2027-06-01T12:00:00", 0, false},
    };
    for (const Case& c : cases) {
        AtFraction(c.local, c.extra);
        EXPECT_EQ(NoelEventPopup::InTimeEvent(), c.in) << c.local << " +" << c.extra;
    }
    At("2026-12-24T10:00:00");
    EXPECT_EQ(NoelEventPopup::endEvent(), *ParseCalendarTime("2026-12-27T23:59:59"));
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "3d:13h:59m");
    At("2026-12-27T23:50:00");
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "0d:0h:9m");
    At("2026-12-28T00:00:00");
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "");
    // The time zone moves the event with the local clock.
    clock.SetUtc(*ParseCalendarTime("2026-12-19T20:00:00"));
    EXPECT_FALSE(NoelEventPopup::InTimeEvent());
    clock.SetFixedOffset(5 * 3600 * zv::kTicksPerSecond);
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
}

TEST_F(EventCalendar, FixedWindowRunsOnlyInItsYear) {
    Calendar("2023-12-20T00:00:00", "2023-12-27T23:59:59");
    At("2023-12-27T23:59:59");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    At("2023-12-20T00:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    At("2024-12-24T00:00:00");
    EXPECT_FALSE(NoelEventPopup::InTimeEvent());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(EventCalendar, YearlyWindowOverTheNewYear) {
    Calendar("12-30T00:00:00", "01-02T23:59:59");
    At("2026-12-31T12:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    EXPECT_EQ(NoelEventPopup::endEvent(), *ParseCalendarTime("2027-01-02T23:59:59"));
    At("2027-01-02T23:59:59");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    EXPECT_EQ(NoelEventPopup::startEvent(), *ParseCalendarTime("2026-12-30T00:00:00"));
    At("2027-01-03T00:00:00");
    EXPECT_FALSE(NoelEventPopup::InTimeEvent());
    EXPECT_EQ(NoelEventPopup::startEvent(), *ParseCalendarTime("2027-12-30T00:00:00"));
}

TEST_F(EventCalendar, BadWindowFallsBackToChristmasWithOneErrorLine) {
    struct Case {
        const char* start;
        const char* end;
    };
    const Case cases[] = {{"tomorrow", "12-27T23:59:59"},
                          {"12-20T00:00:00", "2023-12-27T23:59:59"},
                          {"2023-12-27T00:00:00", "2023-12-20T00:00:00"},
                          {"02-30T00:00:00", "03-01T00:00:00"},
                          {"12-20T00:00:00x", "12-27T23:59:59"}};
    for (const Case& c : cases) {
        log.Clear();
        Calendar(c.start, c.end);
        At("2030-12-22T08:00:00");
        EXPECT_TRUE(NoelEventPopup::InTimeEvent()) << c.start << " / " << c.end;
        At("2030-12-28T00:00:00");
        EXPECT_FALSE(NoelEventPopup::InTimeEvent()) << c.start << " / " << c.end;
        int errors = 0;
        for (const auto& e : log.entries()) errors += e.text.rfind("EVENT: ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(errors, 1) << c.start << " / " << c.end;
    }
    // A yearly 29 February is the 28th in other years.
    Calendar("02-29T00:00:00", "03-01T23:59:59");
    At("2027-02-28T00:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
}

}  // namespace
}  // namespace zevora
