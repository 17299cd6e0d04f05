#include "content/event_calendar.h"

#include <cstdio>
#include <memory>
#include <string>

#include "content/game_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/time/stored_date.h"

namespace zevora {

namespace {
// Every Christmas, from the 20th to the end of the 27th of December, when the data has no
// usable window.
constexpr const char* kDefaultStart = "12-20T00:00:00";
constexpr const char* kDefaultEnd = "12-27T23:59:59";
constexpr std::array<int, kEventRewards> kDefaultPoints = {2, 6, 11, 16, 26};
constexpr std::array<float, kEventRewards> kDefaultHeights = {100, 110, 110, 110, 140};

struct Calendar {
    CalendarMoment start, end;
    std::array<int, kEventRewards> points = kDefaultPoints;
    std::array<float, kEventRewards> heights = kDefaultHeights;
};

void ReadWindow(const DataTable* table, Calendar& c) {
    c.start = *ParseCalendarMoment(kDefaultStart);
    c.end = *ParseCalendarMoment(kDefaultEnd);
    if (!table) return;
    std::string startText = table->String("startEvent", kDefaultStart);
    std::string endText = table->String("endEvent", kDefaultEnd);
    auto start = ParseCalendarMoment(startText);
    auto end = ParseCalendarMoment(endText);
    std::string problem;
    if (!start)
        problem = "\"startEvent\" is not a date (\"" + startText + "\")";
    else if (!end)
        problem = "\"endEvent\" is not a date (\"" + endText + "\")";
    else if (start->yearly() != end->yearly())
        problem = "\"startEvent\" and \"endEvent\" must both name a year or both leave it out";
    else if (!start->yearly() && start->In(0) > end->In(0))
        problem = "\"endEvent\" is before \"startEvent\"";
    if (!problem.empty()) {
        zv::Log::Error("EVENT: " + problem + " - using the yearly window " + kDefaultStart + " to " +
                       kDefaultEnd);
        return;
    }
    c.start = *start;
    c.end = *end;
}

void ReadBar(const DataTable* table, Calendar& c) {
    if (!table) return;
    const nlohmann::json* points = table->Find("point");
    bool pointsOk = points && points->is_array() && points->size() == kEventRewards;
    for (size_t i = 0; pointsOk && i < kEventRewards; ++i) {
        const nlohmann::json& p = (*points)[i];
        pointsOk = p.is_number_integer() && p.get<int>() > (i == 0 ? 0 : (*points)[i - 1].get<int>());
    }
    if (pointsOk)
        for (size_t i = 0; i < kEventRewards; ++i) c.points[i] = (*points)[i].get<int>();
    else if (points)
        zv::Log::Error("EVENT: \"point\" must be five rising whole numbers above 0 - using 2, 6, 11, 16, 26");

    const nlohmann::json* heights = table->Find("heights");
    bool heightsOk = heights && heights->is_array() && heights->size() == kEventRewards;
    for (size_t i = 0; heightsOk && i < kEventRewards; ++i)
        heightsOk = (*heights)[i].is_number() && (*heights)[i].get<double>() >= 0 &&
                    (*heights)[i].get<double>() < 1e5;
    if (heightsOk)
        for (size_t i = 0; i < kEventRewards; ++i) c.heights[i] = (*heights)[i].get<float>();
    else if (heights)
        zv::Log::Error(
            "EVENT: \"heights\" must be five sizes from 0 to 100000 - using 100, 110, 110, 110, 140");
}

// Read once per data table, so a broken file is reported once and not at every clock check.
const Calendar& CurrentCalendar() {
    static std::shared_ptr<DataTable> cachedFor;
    static Calendar cached;
    static bool read = false;
    std::shared_ptr<DataTable> table = zv::resources().Load<DataTable>("EventCalendar");
    if (!read || table != cachedFor) {
        cached = Calendar{};
        ReadWindow(table.get(), cached);
        ReadBar(table.get(), cached);
        cachedFor = table;
        read = true;
    }
    return cached;
}

bool MonthDayBefore(const CalendarMoment& a, const CalendarMoment& b) {
    auto key = [](const CalendarMoment& m) {
        return ((((m.month * 32 + m.day) * 24 + m.hour) * 60 + m.minute) * 60) + m.second;
    };
    return key(a) <= key(b);
}
}  // namespace

std::optional<zv::Ticks> ParseCalendarTime(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS (or a space for the T): every field in full, nothing after.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = text[i];
        bool fits = shape[i] == 'd'   ? (c >= '0' && c <= '9')
                    : shape[i] == 'T' ? (c == 'T' || c == ' ')
                                      : c == shape[i];
        if (!fits) return std::nullopt;
    }
    auto field = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    return zv::TicksFromCalendar(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                                 field(17, 2));
}

zv::Ticks CalendarMoment::In(int inYear) const {
    int y = yearly() ? inYear : year;
    if (auto t = zv::TicksFromCalendar(y, month, day, hour, minute, second)) return *t;
    // Only a yearly 29 February fails to exist (in a year that is not a leap year).
    return zv::TicksFromCalendar(y, month, day - 1, hour, minute, second).value_or(0);
}

std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text) {
    std::string copy(text);
    CalendarMoment m;
    char sep = 0;
    int used = 0;
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &m.year, &m.month, &m.day, &sep, &m.hour,
                    &m.minute, &m.second, &used) == 7 &&
        used == static_cast<int>(copy.size()) && copy.find('-') == 4) {
        if ((sep != 'T' && sep != ' ') || m.year < 1) return std::nullopt;
        if (!zv::TicksFromCalendar(m.year, m.month, m.day, m.hour, m.minute, m.second)) return std::nullopt;
        return m;
    }
    m = CalendarMoment{};
    used = 0;
    if (std::sscanf(copy.c_str(), "%2d-%2d%c%2d:%2d:%2d%n", &m.month, &m.day, &sep, &m.hour, &m.minute,
                    &m.second, &used) != 6 ||
        used != static_cast<int>(copy.size()) || copy.find('-') != 2)
        return std::nullopt;
    if (sep != 'T' && sep != ' ') return std::nullopt;
    // Any leap year tells whether the month and day exist (29 February does).
    if (!zv::TicksFromCalendar(2000, m.month, m.day, m.hour, m.minute, m.second)) return std::nullopt;
    return m;
}

EventWindow EventWindowAt(zv::Ticks now) {
    const Calendar& c = CurrentCalendar();
    if (!c.start.yearly()) return {c.start.In(0), c.end.In(0)};
    int year = zv::CalendarFromTicks(now).year;
    bool wraps = !MonthDayBefore(c.start, c.end);
    auto occurrence = [&](int y) { return EventWindow{c.start.In(y), c.end.In(wraps ? y + 1 : y)}; };
    for (int y : {year - 1, year}) {
        if (y < 1) continue;
        EventWindow w = occurrence(y);
        if (w.start <= now && now <= w.end) return w;
    }
    EventWindow thisYear = occurrence(year);
    return now < thisYear.start ? thisYear : occurrence(year + 1);
}

bool InEventWindow(zv::Ticks now) {
    EventWindow w = EventWindowAt(now);
    return w.start <= now && now <= w.end;
}

const std::array<int, kEventRewards>& EventPoints() {
    return CurrentCalendar().points;
}
const std::array<float, kEventRewards>& EventHeights() {
    return CurrentCalendar().heights;
}

}  // namespace zevora
