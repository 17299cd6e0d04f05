// The Christmas event file read as the game reads it: every field either keeps its rule or
// falls back to its built-in value, so the bar always has five rising thresholds it can
// hold a height for, and every window runs forwards.
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/event_calendar.h"
#include "content/game_data.h"
#include "fuzz_support.h"
#include "platform/time/stored_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    zevora::DataTable table(j);
    zevora::EventCalendarData c = zevora::ReadEventCalendar(&table);
    for (int i = 0; i < zevora::kEventRewards; ++i) {
        ZEVORA_FUZZ_CHECK(c.points[i] > (i == 0 ? 0 : c.points[i - 1]));
        ZEVORA_FUZZ_CHECK(std::isfinite(c.heights[i]) && c.heights[i] >= 0 && c.heights[i] <= 1e5f);
    }
    ZEVORA_FUZZ_CHECK(c.points.back() <= zevora::kMaxEventPoints);
    ZEVORA_FUZZ_CHECK(c.start.yearly() == c.end.yearly());
    for (const char* now : {"1970-01-01T00:00:00", "2024-02-29T12:00:00", "2026-12-24T18:00:00",
                            "2026-12-31T23:59:59", "3000-06-01T00:00:00"}) {
        zevora::EventWindow w = c.WindowAt(*zevora::ParseCalendarTime(now));
        ZEVORA_FUZZ_CHECK(w.start <= w.end);
    }
    return 0;
}
