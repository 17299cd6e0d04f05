// The 64-bit date encoding every stored date uses, kept as decimal text in the
// preference store: bits 0-61 are ticks of 100 ns since 0001-01-01 00:00:00, bits 62-63
// the kind (00 unspecified, 01 UTC, 10 local). A local moment is stored as its UTC
// instant with the local marker, so it reads back in the reading machine's time zone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/clock.h"

namespace zv {

enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

struct StoredDate {
    Ticks ticks = 0;
    DateKind kind = DateKind::Unspecified;
    bool operator==(const StoredDate&) const = default;
};

// The local offset from UTC (ticks) at a UTC moment: IClock::localOffset or a fixed one.
using OffsetAt = std::function<Ticks(Ticks utc)>;

// 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;

// Stores a local moment (clamped to 0..kMaxTicks). The result is negative as int64.
int64_t EncodeLocal(Ticks local, const OffsetAt& offsetAt);
// Stores ticks of the unspecified or UTC kind as they are (clamped to 0..kMaxTicks).
int64_t EncodePlain(Ticks ticks, DateKind kind);
// nullopt when the value (or the local moment it gives) is outside 0..kMaxTicks.
std::optional<StoredDate> Decode(int64_t value, const OffsetAt& offsetAt);

// The decimal text kept in the store, and back. Parsing accepts an optional '-' and
// digits only (surrounding blanks are tolerated); anything else is nullopt.
std::string FormatStoredDate(int64_t value);
std::optional<int64_t> ParseStoredDate(std::string_view text);

struct CalendarTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    Ticks fraction = 0;  // ticks below one second
    bool operator==(const CalendarTime&) const = default;
};

// Proleptic Gregorian calendar. nullopt for a date or time that does not exist.
std::optional<Ticks> TicksFromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                       int second = 0);
// `ticks` is clamped to 0..kMaxTicks.
CalendarTime CalendarFromTicks(Ticks ticks);

}  // namespace zv
