// Calendar times of the event file ("12-20T00:00:00", "2023-12-20T00:00:00") and of the
// script's clock: a moment that exists, or nothing.
#include "content/event_calendar.h"
#include "fuzz_support.h"
#include "platform/time/stored_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    if (auto t = zevora::ParseCalendarTime(text)) {
        zv::CalendarTime c = zv::CalendarFromTicks(*t);
        ZEVORA_FUZZ_CHECK(zv::TicksFromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second) == t);
    }
    if (auto m = zevora::ParseCalendarMoment(text)) {
        ZEVORA_FUZZ_CHECK(m->month >= 1 && m->month <= 12 && m->day >= 1 && m->day <= 31);
        for (int year : {1, 2024, 2025, 9999}) (void)m->In(year);
    }
    return 0;
}
