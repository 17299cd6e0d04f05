#include "content/event_calendar.h"

#include <cstdio>
#include <string>

#include "content/game_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/time/stored_date.h"

namespace zevora {

namespace {
// The window the event was made for, used when the calendar data has no usable dates.
constexpr const char* kDefaultStart = "2023-12-20T00:00:00";
constexpr const char* kDefaultEnd = "2023-12-27T23:59:59";

zv::Ticks calendarValue(const char* key, const char* fallback) {
    std::string text = fallback;
    if (auto table = zv::resources().Load<DataTable>("EventCalendar")) text = table->String(key, fallback);
    if (auto ticks = ParseCalendarTime(text)) return *ticks;
    zv::Log::Error(std::string("EVENT: \"") + key + "\" is not a date (\"" + text + "\") - using " +
                   fallback);
    return *ParseCalendarTime(fallback);
}
}  // namespace

std::optional<zv::Ticks> ParseCalendarTime(std::string_view text) {
    int y, mo, d, h, mi, s;
    char sep;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s) != 7)
        return std::nullopt;
    if (sep != 'T' && sep != ' ') return std::nullopt;
    return zv::TicksFromCalendar(y, mo, d, h, mi, s);
}

zv::Ticks EventCalendarStart() {
    return calendarValue("startEvent", kDefaultStart);
}
zv::Ticks EventCalendarEnd() {
    return calendarValue("endEvent", kDefaultEnd);
}

bool InEventWindow(zv::Ticks now) {
    return EventCalendarStart() <= now && now <= EventCalendarEnd();
}

}  // namespace zevora
