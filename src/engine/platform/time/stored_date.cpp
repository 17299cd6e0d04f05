/*
 * Packs a moment and its kind into a 64-bit number and back, moves that number through decimal
 * text, and converts ticks to and from calendar fields. Encoding clamps its input into range,
 * while Decode, ParseStoredDate and TicksFromCalendar return nullopt for input they cannot take.
 * EncodeLocal subtracts the zone offset that offsetAt gives and Decode adds it back. The two
 * calendar conversions mirror each other and count years from 1 March.
 */
#include "platform/time/stored_date.h"

#include <algorithm>
#include <charconv>

namespace zv {
namespace {

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr int64_t kTwoTo62 = int64_t{1} << 62;

Ticks Clamp(Ticks t) {
    return std::clamp<Ticks>(t, 0, kMaxTicks);
}

// Real zones stay within 14 hours of UTC; a broken time zone source must not overflow.
Ticks OffsetAtSafe(const OffsetAt& offsetAt, Ticks utc) {
    return std::clamp<Ticks>(offsetAt(Clamp(utc)), -kTicksPerDay, kTicksPerDay);
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month starts regular. For 0001-01-01 y becomes 0 and doy 306, so the result is 306
    // - 719468 + 719162 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days separate 0001-01-01 from 1970-01-01; 719468 is 0000-03-01 to 1970.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

int64_t EncodeLocal(Ticks local, const OffsetAt& offsetAt) {
    local = Clamp(local);
    // The offset belongs to the UTC instant; two passes settle it across a DST change.
    Ticks offset = OffsetAtSafe(offsetAt, local - OffsetAtSafe(offsetAt, local));
    Ticks s = local - offset;
    // An offset east of UTC pushes the first hours of year 1 below zero. Local 0 at one hour east
    // gives -36'000'000'000, which is stored as 2^62 less that amount so that the sign does not
    // spill into the kind bits.
    if (s < 0) s += kTwoTo62;
    return static_cast<int64_t>((static_cast<uint64_t>(s) & kTicksMask) | kLocalBit);
}

int64_t EncodePlain(Ticks ticks, DateKind kind) {
    // Only Utc sets a bit here; any other kind, Local included, is stored as unspecified.
    uint64_t k = kind == DateKind::Utc ? 1 : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(Clamp(ticks)) | (k << 62));
}

std::optional<StoredDate> Decode(int64_t value, const OffsetAt& offsetAt) {
    const auto bits = static_cast<uint64_t>(value);
    Ticks ticks = static_cast<Ticks>(bits & kTicksMask);
    // Bit 63 alone decides for local and the mask has dropped bit 62, so a value with both bits
    // set reads as local too.
    if (bits & kLocalBit) {
        // A moment just before 0001-01-01 UTC was stored wrapped around 2^62.
        if (ticks > kTwoTo62 - kTicksPerDay) ticks -= kTwoTo62;
        Ticks local = ticks + OffsetAtSafe(offsetAt, ticks);
        if (local < 0 || local > kMaxTicks) return std::nullopt;
        return StoredDate{local, DateKind::Local};
    }
    if (ticks > kMaxTicks) return std::nullopt;
    return StoredDate{ticks, (bits >> 62) == 1 ? DateKind::Utc : DateKind::Unspecified};
}

std::string FormatStoredDate(int64_t value) {
    return std::to_string(value);
}

std::optional<int64_t> ParseStoredDate(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is reported in ec, and the pointer check turns down text with a tail, such as 12x.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Ticks> TicksFromCalendar(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return (days * 86'400 + hour * 3'600 + minute * 60 + second) * kTicksPerSecond;
}

CalendarTime CalendarFromTicks(Ticks ticks) {
    ticks = Clamp(ticks);
    CalendarTime c;
    c.fraction = ticks % kTicksPerSecond;
    int64_t secs = ticks / kTicksPerSecond;
    int64_t daySecs = secs % 86'400;
    c.hour = static_cast<int>(daySecs / 3'600);
    c.minute = static_cast<int>(daySecs % 3'600 / 60);
    c.second = static_cast<int>(daySecs % 60);
    // Civil from days, counted from 0000-03-01.
    int64_t z = secs / 86'400 - 719162 + 719468;
    const int64_t era = z / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out leap days so that dividing by 365 gives the year of the era.
    // Day 1460 is a leap day: (1460 - 1) / 365 keeps it in year 3, where 1460 / 365 would already
    // give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February get back the year that counting from March took away.
    c.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    return c;
}

}  // namespace zv
