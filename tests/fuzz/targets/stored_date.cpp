// Stored dates: the decimal text in the store, its 64-bit encoding and the calendar.
// Text that parses formats back to itself (as a number), a decoded date stays in range and
// its calendar fields rebuild the same moment.
#include "platform/time/stored_date.h"

#include <cstring>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    auto value = zv::ParseStoredDate(text);
    if (!value) {
        // Also the raw bits, as a damaged store could hold them.
        if (size < sizeof(int64_t)) return 0;
        int64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        value = raw;
    } else {
        ZEVORA_FUZZ_CHECK(zv::ParseStoredDate(zv::FormatStoredDate(*value)) == value);
    }
    // A fixed offset and one that varies with the moment, as a time zone with summer time does.
    const zv::OffsetAt fixed = [](zv::Ticks) { return zv::Ticks(-5) * 36'000'000'000; };
    const zv::OffsetAt varying = [](zv::Ticks t) {
        return zv::Ticks((t / 1'000'000'000) % 3) * 36'000'000'000;
    };
    for (const zv::OffsetAt* offset : {&fixed, &varying}) {
        auto date = zv::Decode(*value, *offset);
        if (!date) continue;
        ZEVORA_FUZZ_CHECK(date->ticks <= zv::kMaxTicks);
        zv::CalendarTime c = zv::CalendarFromTicks(date->ticks);
        auto rebuilt = zv::TicksFromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ZEVORA_FUZZ_CHECK(rebuilt.has_value());
        ZEVORA_FUZZ_CHECK(*rebuilt + c.fraction == date->ticks);
        if (date->kind == zv::DateKind::Local) {
            int64_t again = zv::EncodeLocal(date->ticks, *offset);
            (void)zv::Decode(again, *offset);
        } else {
            ZEVORA_FUZZ_CHECK(zv::EncodePlain(date->ticks, date->kind) == *value);
        }
    }
    return 0;
}
