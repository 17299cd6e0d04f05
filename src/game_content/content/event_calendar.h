// The Christmas event's calendar: the window in which it runs, its point thresholds and the
// heights of the progress bar's segments, from the event calendar data ("EventCalendar").
//
// The window is read as plain calendar readings against the device's local wall clock (no
// time zone conversion). "startEvent" and "endEvent" are either fixed moments
// ("2023-12-20T00:00:00") or yearly ones without the year ("12-20T00:00:00"): a yearly
// window comes back every year, and one whose end falls before its start in the year runs
// over the new year.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/time/clock.h"

namespace zevora {

class DataTable;

// "2023-12-20T00:00:00" (also with a space instead of the T) as plain calendar ticks; every
// field in full and nothing after it, or nothing.
std::optional<zv::Ticks> ParseCalendarTime(std::string_view text);

// One end of the event window: a fixed moment, or a month, day and time of every year.
struct CalendarMoment {
    int year = 0;  // 0: every year
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool yearly() const { return year == 0; }
    // The moment in a given year (a yearly 29 February is the 28th in other years).
    zv::Ticks In(int inYear) const;
};

// "2023-12-20T00:00:00" or "12-20T00:00:00"; nullopt for anything else or a date that does
// not exist.
std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text);

struct EventWindow {
    zv::Ticks start = 0;  // first moment, included
    zv::Ticks end = 0;    // last moment, included
};

// Cumulative points at which reward 1 ... 5 is reached ("point"), and the most a player
// collects; the last threshold may not pass kMaxEventPoints (the bar keeps a height per point).
constexpr int kEventRewards = 5;
// Reward r (from 0) is the outfit set kFirstEventRewardSet + r.
constexpr int kFirstEventRewardSet = 24;
constexpr int kMaxEventPoints = 1000;

// What the event file gives, every field checked.
struct EventCalendarData {
    EventCalendarData();  // the yearly Christmas window and the built-in bar
    CalendarMoment start, end;
    std::array<int, kEventRewards> points;
    std::array<float, kEventRewards> heights;  // pixel height of each bar segment, 0 to 100000
    // The window that holds `now`; for a yearly calendar outside the event, the next one.
    EventWindow WindowAt(zv::Ticks now) const;
};

// Reads the event file's table (nullptr: nothing to read). A field that breaks its rule is
// reported in one error line naming the file and the field, and its built-in value is used.
EventCalendarData ReadEventCalendar(const DataTable* table);

// The window of the registered event file ("EventCalendar") that holds `now`.
EventWindow EventWindowAt(zv::Ticks now);
// start <= now <= end of the window at `now`, both ends included.
bool InEventWindow(zv::Ticks now);

// The registered event file's "point" and "heights".
const std::array<int, kEventRewards>& EventPoints();
const std::array<float, kEventRewards>& EventHeights();

}  // namespace zevora
