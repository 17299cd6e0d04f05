/*
 * Turns the event data into a checked calendar and tells whether a moment lies in the event.
 * Reading starts from built-in values and replaces the window, the points and the heights
 * separately, so one broken group leaves the others as read. The free functions at the end share
 * one cached calendar, which is read again when the registered table object changes. Yearly
 * moments become ticks only once a year is chosen.
 */
#include "content/event_calendar.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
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
// The built-in values do not pass through ReadPoints and ReadHeights, so they must keep those
// rules by themselves.
constexpr std::array<int, kEventRewards> kDefaultPoints = {2, 6, 11, 16, 26};
constexpr std::array<float, kEventRewards> kDefaultHeights = {100, 110, 110, 110, 140};
constexpr double kMaxHeight = 1e5;

void Problem(const std::string& field, const std::string& rule, const std::string& fallback) {
    zv::Log::Error("EVENT: event_calendar.json: \"" + field + "\" " + rule + " - using " + fallback);
}

// Nothing is written to c until both ends parse and agree. A broken end thus drops the file's
// start too, and the built-in window stays whole.
void ReadWindow(const DataTable* table, EventCalendarData& c) {
    if (!table) return;
    // A missing end is the built-in one; one that is there must be a date text.
    auto moment = [&](const char* field, const char* def, std::string& rule) {
        const nlohmann::json* n = table->Find(field);
        if (n && !n->is_string()) {
            rule = std::string("is not a date text (is ") + n->type_name() + ")";
            return std::optional<CalendarMoment>{};
        }
        std::string text = n ? n->get<std::string>() : def;
        auto m = ParseCalendarMoment(text);
        if (!m) rule = "is not a date (\"" + zv::EscapeForLog(text, 60) + "\")";
        return m;
    };
    std::string field, rule;
    auto start = moment("startEvent", kDefaultStart, rule);
    auto end = start ? moment("endEvent", kDefaultEnd, rule) : std::nullopt;
    // A full-date start without an end fails the yearly() test, since the built-in end has no
    // year. Only fixed windows are tested for order; a yearly end before its start means a window
    // over the new year.
    if (!start)
        field = "startEvent";
    else if (!end)
        field = "endEvent";
    else if (start->yearly() != end->yearly())
        field = "endEvent", rule = "must name a year if and only if \"startEvent\" does";
    else if (!start->yearly() && start->In(0) > end->In(0))
        field = "endEvent", rule = "is before \"startEvent\"";
    if (!field.empty()) {
        Problem(field, rule, std::string("the yearly window ") + kDefaultStart + " to " + kDefaultEnd);
        return;
    }
    c.start = *start;
    c.end = *end;
}

// A whole number as the file holds it, without the wrap an int conversion would make of
// 4294967298 or -4294967294.
std::optional<int64_t> WholeNumber(const nlohmann::json& n) {
    // The library counts unsigned values as integers too, so this case has to come first.
    if (n.is_number_unsigned()) {
        uint64_t u = n.get<uint64_t>();
        // Anything above the limit becomes 1001, which the caller's range test refuses; a huge
        // unsigned value cast directly could turn negative.
        if (u > static_cast<uint64_t>(kMaxEventPoints)) return kMaxEventPoints + 1;
        return static_cast<int64_t>(u);
    }
    if (n.is_number_integer()) return n.get<int64_t>();
    return std::nullopt;
}

void ReadPoints(const DataTable* table, EventCalendarData& c) {
    const nlohmann::json* points = table ? table->Find("point") : nullptr;
    if (!points) return;
    std::array<int, kEventRewards> read{};
    bool ok = points->is_array() && points->size() == kEventRewards;
    for (size_t i = 0; ok && i < kEventRewards; ++i) {
        std::optional<int64_t> p = WholeNumber((*points)[i]);
        // Each point must exceed the one before it, and the first must exceed 0: in 2, 6, 6 the
        // third fails because 6 > 6 is false.
        int64_t floor = i == 0 ? 0 : read[i - 1];
        ok = p && *p > floor && *p <= kMaxEventPoints;
        if (ok) read[i] = static_cast<int>(*p);
    }
    if (ok)
        c.points = read;
    else
        Problem("point", "must be five rising whole numbers from 1 to " + std::to_string(kMaxEventPoints),
                "2, 6, 11, 16, 26");
}

void ReadHeights(const DataTable* table, EventCalendarData& c) {
    const nlohmann::json* heights = table ? table->Find("heights") : nullptr;
    if (!heights) return;
    bool ok = heights->is_array() && heights->size() == kEventRewards;
    for (size_t i = 0; ok && i < kEventRewards; ++i) {
        const nlohmann::json& h = (*heights)[i];
        ok = h.is_number() && h.get<double>() >= 0 && h.get<double>() <= kMaxHeight;
    }
    if (ok)
        for (size_t i = 0; i < kEventRewards; ++i)
            c.heights[i] = static_cast<float>((*heights)[i].get<double>());
    else
        Problem("heights", "must be five sizes from 0 to 100000", "100, 110, 110, 110, 140");
}

// Read once per data table, so a broken file is reported once and not at every clock check.
const EventCalendarData& CurrentCalendar() {
    // Holding the old table keeps its address in use, so a new table cannot be mistaken for it in
    // the comparison below.
    static std::shared_ptr<DataTable> cachedFor;
    static EventCalendarData cached;
    static bool read = false;
    std::shared_ptr<DataTable> table = zv::resources().Load<DataTable>("EventCalendar");
    if (!read || table != cachedFor) {
        cached = ReadEventCalendar(table.get());
        cachedFor = table;
        read = true;
    }
    return cached;
}

bool MonthDayBefore(const CalendarMoment& a, const CalendarMoment& b) {
    auto key = [](const CalendarMoment& m) {
        // A month counts as 32 days, enough to keep the order because no day passes 31. The key is
        // for comparing, not for measuring a span.
        return ((((m.month * 32 + m.day) * 24 + m.hour) * 60 + m.minute) * 60) + m.second;
    };
    // Equal moments count as "before", so a yearly start and end that match give a window of one
    // moment instead of a whole year.
    return key(a) <= key(b);
}
}  // namespace

std::optional<zv::Ticks> ParseCalendarTime(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS (or a space for the T): every field in full, nothing after.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    // The length test comes first because the loop indexes the text at all 19 positions of the
    // shape.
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
    // %n is not counted in the result, hence 7. Comparing used with the length refuses trailing
    // text, and the first dash at position 4 refuses a short year such as 999.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &m.year, &m.month, &m.day, &sep, &m.hour,
                    &m.minute, &m.second, &used) == 7 &&
        used == static_cast<int>(copy.size()) && copy.find('-') == 4) {
        // Year 0 is refused because 0 marks a yearly moment.
        if ((sep != 'T' && sep != ' ') || m.year < 1) return std::nullopt;
        if (!zv::TicksFromCalendar(m.year, m.month, m.day, m.hour, m.minute, m.second)) return std::nullopt;
        return m;
    }
    // The failed attempt has left values behind: "12-20T00:00:00" puts 12 into year. Without the
    // reset the moment would count as fixed in year 12.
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

// The parse results are used without a test, so the default texts must stay valid for
// ParseCalendarMoment.
EventCalendarData::EventCalendarData()
    : start(*ParseCalendarMoment(kDefaultStart)),
      end(*ParseCalendarMoment(kDefaultEnd)),
      points(kDefaultPoints),
      heights(kDefaultHeights) {}

EventCalendarData ReadEventCalendar(const DataTable* table) {
    EventCalendarData c;
    ReadWindow(table, c);
    ReadPoints(table, c);
    ReadHeights(table, c);
    return c;
}

EventWindow EventCalendarData::WindowAt(zv::Ticks now) const {
    // A fixed window is returned even when it is over or still to come, so the caller has to
    // compare now with both ends.
    if (!start.yearly()) return {start.In(0), end.In(0)};
    int year = zv::CalendarFromTicks(now).year;
    bool wraps = !MonthDayBefore(start, end);
    auto occurrence = [&](int y) { return EventWindow{start.In(y), end.In(wraps ? y + 1 : y)}; };
    // Last year's window is tried too, because one over the new year is still open in January:
    // with 12-28 to 01-03, 2 January 2024 lies in the window that began in 2023.
    for (int y : {year - 1, year}) {
        if (y < 1) continue;
        EventWindow w = occurrence(y);
        if (w.start <= now && now <= w.end) return w;
    }
    EventWindow thisYear = occurrence(year);
    // With the default window, 5 March gives this December and 30 December gives the next year's.
    return now < thisYear.start ? thisYear : occurrence(year + 1);
}

EventWindow EventWindowAt(zv::Ticks now) {
    return CurrentCalendar().WindowAt(now);
}

bool InEventWindow(zv::Ticks now) {
    EventWindow w = EventWindowAt(now);
    return w.start <= now && now <= w.end;
}

// The reference leads into the shared cache, whose values change when another table is read.
const std::array<int, kEventRewards>& EventPoints() {
    return CurrentCalendar().points;
}
const std::array<float, kEventRewards>& EventHeights() {
    return CurrentCalendar().heights;
}

}  // namespace zevora
