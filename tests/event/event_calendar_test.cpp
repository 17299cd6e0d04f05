// The Christmas window: yearly and fixed windows, their ends, and bad calendar data.
#include "content/event_calendar.h"

#include <gtest/gtest.h>

#include "content/game_data.h"
#include "event/noel_event_popup.h"
#include "platform/time/stored_date.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// Each test sets a local time and, where needed, replaces the calendar table, then asks the
// popup's static functions, which read both.
class EventCalendar : public testing::GameFixture {
  protected:
    // With a zero offset, local time equals UTC until a test changes the offset.
    EventCalendar() { clock.SetFixedOffset(0); }
    void Calendar(const char* start, const char* end) {
        engine->resources().Add<DataTable>("EventCalendar", std::make_shared<DataTable>(nlohmann::json{
                                                                {"startEvent", start}, {"endEvent", end}}));
    }
    // The parsed result is dereferenced unchecked, so the text must be a full valid date and time.
    void At(const char* local) { clock.SetLocal(*ParseCalendarTime(local)); }
    // Adds a part of a second in ticks, because the calendar text here goes no finer than whole
    // seconds.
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
    // The end is an exact instant and is included: 23:59:59 is inside, one millisecond later is
    // outside. The later years show that a window without a year comes back each December.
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
    // From 24 December 10:00:00 to 27 December 23:59:59 is 3 days, 13 hours, 59 minutes and 59
    // seconds; the seconds are dropped, not rounded.
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "3d:13h:59m");
    At("2026-12-27T23:50:00");
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "0d:0h:9m");
    At("2026-12-28T00:00:00");
    // Outside the window the text is empty rather than a count of zero.
    EXPECT_EQ(NoelEventPopup::CalculateTimeEvent(), "");
    // The time zone moves the event with the local clock.
    clock.SetUtc(*ParseCalendarTime("2026-12-19T20:00:00"));
    EXPECT_FALSE(NoelEventPopup::InTimeEvent());
    // 20:00 UTC on the 19th plus five hours is 01:00 local on the 20th, one hour into the window.
    clock.SetFixedOffset(5 * 3600 * zv::kTicksPerSecond);
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
}

TEST_F(EventCalendar, FixedWindowRunsOnlyInItsYear) {
    // A start and end that both carry a year give a single window, so the same days of 2024 stay
    // outside.
    Calendar("2023-12-20T00:00:00", "2023-12-27T23:59:59");
    At("2023-12-27T23:59:59");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    At("2023-12-20T00:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    At("2024-12-24T00:00:00");
    EXPECT_FALSE(NoelEventPopup::InTimeEvent());
    // A well-formed window writes nothing to the log, even when the current time is outside it.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(EventCalendar, YearlyWindowOverTheNewYear) {
    // The end falls earlier in the year than the start, so the window has to run into the
    // following year.
    Calendar("12-30T00:00:00", "01-02T23:59:59");
    At("2026-12-31T12:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    EXPECT_EQ(NoelEventPopup::endEvent(), *ParseCalendarTime("2027-01-02T23:59:59"));
    At("2027-01-02T23:59:59");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
    // While January's part is running, the start belongs to the previous year. Once the window
    // closes, the start moves on to the coming December, as the last check shows.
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
    // In order: text that is no date, a yearly start with a fixed end, an end before its start, a
    // day that does not exist, and a stray trailing character. With the last one a lenient parser
    // would give the right window, so only the error count catches it.
    const Case cases[] = {{"tomorrow", "12-27T23:59:59"},
                          {"12-20T00:00:00", "2023-12-27T23:59:59"},
                          {"2023-12-27T00:00:00", "2023-12-20T00:00:00"},
                          {"02-30T00:00:00", "03-01T00:00:00"},
                          {"12-20T00:00:00x", "12-27T23:59:59"}};
    for (const Case& c : cases) {
        // The log is cleared per case, so one error line is expected for the two lookups together:
        // a bad window is not reported again on each query.
        log.Clear();
        Calendar(c.start, c.end);
        At("2030-12-22T08:00:00");
        EXPECT_TRUE(NoelEventPopup::InTimeEvent()) << c.start << " / " << c.end;
        At("2030-12-28T00:00:00");
        EXPECT_FALSE(NoelEventPopup::InTimeEvent()) << c.start << " / " << c.end;
        int errors = 0;
        // rfind with position 0 matches only at the start of the text, so this counts lines that
        // begin with the prefix.
        for (const auto& e : log.entries()) errors += e.text.rfind("EVENT: ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(errors, 1) << c.start << " / " << c.end;
    }
    // A yearly 29 February is the 28th in other years.
    Calendar("02-29T00:00:00", "03-01T23:59:59");
    // 2027 is not a leap year, so the window must already be open at midnight on the 28th.
    At("2027-02-28T00:00:00");
    EXPECT_TRUE(NoelEventPopup::InTimeEvent());
}

// A field of the wrong type, out of range or one an int would wrap (4294967321 reads as 25)
// is refused with one line naming the file and the field, and its built-in value is used;
// the other fields are kept.
TEST_F(EventCalendar, BadFieldFallsBackWithOneLineNamingTheFileAndField) {
    // The file's values differ from the built-in ones in every slot, so a comparison shows which
    // source was used. They also reach near the upper limits: 1000 points is kept while 1001 is
    // refused, and height 99999 is kept while 100001 is refused.
    const std::array<int, kEventRewards> builtInPoints = {2, 6, 11, 16, 26};
    const std::array<float, kEventRewards> builtInHeights = {100, 110, 110, 110, 140};
    const std::array<int, kEventRewards> filePoints = {1, 2, 3, 4, 1000};
    const std::array<float, kEventRewards> fileHeights = {0, 0, 0, 0, 99999};
    struct Case {
        const char* field;
        const char* value;
    };
    // Besides wrong types and sizes, the points must start above 0 and rise strictly, so a
    // repeated 6 is refused. Heights may be 0 but not negative, and 1e39 is beyond what a float
    // can hold.
    const Case cases[] = {
        {"point", "[2, 6, 11, 16, 4294967321]"},            // wraps to 25
        {"point", "[-4294967294, 6, 11, 16, 26]"},          // wraps to 2
        {"point", "[2, 6, 11, 16, 18446744073709551642]"},  // past 64 bits
        {"point", "[1, 2, 3, 4, 2147483647]"},              // a bar height for every point
        {"point", "[2, 6, 11, 16, 1001]"},
        {"point", "[2, 6, 11, 16, \"26\"]"},
        {"point", "[2, 6, 11, 16, 26.5]"},
        {"point", "[2, 6, 6, 16, 26]"},
        {"point", "[0, 6, 11, 16, 26]"},
        {"point", "[2, 6, 11, 16]"},
        {"point", "{\"0\": 2}"},
        {"heights", "[100, 110, 110, 110, 1e39]"},
        {"heights", "[100, 110, 110, 110, 100001]"},
        {"heights", "[100, -1, 110, 110, 140]"},
        {"heights", "[100, 110, null, 110, 140]"},
        {"heights", "[100, 110, 110, 110]"},
        {"startEvent", "5"},
        {"endEvent", "[\"12-27T23:59:59\"]"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // This window does not overlap the built-in one in late December, so noon on 1 December is
        // inside only if the file's window is used, and 24 December only if the fallback is.
        nlohmann::json file = {{"startEvent", "2030-12-01T00:00:00"},
                               {"endEvent", "2030-12-02T00:00:00"},
                               {"point", filePoints},
                               {"heights", fileHeights}};
        // Only one field is broken at a time; the other three must still come from the file.
        file[c.field] = nlohmann::json::parse(c.value);
        engine->resources().Add<DataTable>("EventCalendar", std::make_shared<DataTable>(file));
        std::string field = c.field;
        bool window = field == "startEvent" || field == "endEvent";
        EXPECT_EQ(EventPoints(), field == "point" ? builtInPoints : filePoints) << c.value;
        EXPECT_EQ(EventHeights(), field == "heights" ? builtInHeights : fileHeights) << c.value;
        At("2030-12-01T12:00:00");
        // One bad end discards the whole window, since a file start paired with a built-in end
        // would be a different event.
        EXPECT_EQ(NoelEventPopup::InTimeEvent(), !window) << c.value;
        At("2030-12-24T12:00:00");
        EXPECT_EQ(NoelEventPopup::InTimeEvent(), window) << c.value;
        std::vector<std::string> errors;
        for (const auto& e : log.entries())
            if (e.level == zv::LogLevel::Error) errors.push_back(e.text);
        EXPECT_EQ(errors.size(), 1u) << c.value;
        // EXPECT does not stop the test, so an empty list must be skipped before errors[0] is
        // read.
        if (errors.empty()) continue;
        EXPECT_NE(errors[0].find("event_calendar.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("\"" + std::string(c.field) + "\""), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace zevora
