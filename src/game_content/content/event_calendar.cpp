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
    // Exactly YYYY-MM-DDTHH:MM:SS (or a space for the T): every field in full, nothing after.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = text[i];
        bool fits = shape[i] == 'd' ? (c >= '0' && c <= '9') : shape[i] == 'T' ? (c == 'T' || c == ' ') : c == shape[i];
        if (!fits) return std::nullopt;
    }
    auto field = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    return zv::TicksFromCalendar(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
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
