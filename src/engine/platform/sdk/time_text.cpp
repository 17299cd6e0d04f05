/*
 * Turns tick counts into calendar fields and fixed-format text. CivilFromTicks does the calendar
 * work for both text builders; the ISO one adds the offset first, so its fields are local. The two
 * Service functions ask the current engine for its time and fall back to the system when there is
 * none.
 */
#include "platform/sdk/time_text.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"

namespace zv {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// C++ division truncates toward zero; this rounds down, so FloorDiv(-1, 146'097) is -1, not 0.
// Ticks before the epoch thus keep a non-negative remainder.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

CivilTime CivilFromTicks(Ticks ticks) {
    int64_t days = FloorDiv(ticks, kTicksPerDay);
    int64_t rest = ticks - days * kTicksPerDay;
    // Civil date from days since 1970-01-01 (proleptic Gregorian, era-based).
    int64_t z = days - kDaysToUnixEpoch + 719'468;
    // Years here start on March 1, which puts the leap day last. Day 0 (0001-01-01) gives z = 306,
    // era 0, yoe 0, doy 306, mp 10: January 1.
    int64_t era = FloorDiv(z, 146'097);
    int64_t doe = z - era * 146'097;
    int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next civil year.
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    int64_t seconds = rest / kTicksPerSecond;
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    c.millisecond = static_cast<int>(rest % kTicksPerSecond / 10'000);
    return c;
}

std::string IsoLocalTimeText(Ticks utc, Ticks localOffset) {
    CivilTime c = CivilFromTicks(utc + localOffset);
    int64_t offsetMinutes = localOffset / (60 * kTicksPerSecond);
    // Sign and magnitude are split so that -90 minutes prints as -01:30.
    char sign = offsetMinutes < 0 ? '-' : '+';
    int64_t magnitude = std::llabs(offsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond, sign, static_cast<int>(magnitude / 60),
                  static_cast<int>(magnitude % 60));
    return text;
}

std::string UtcTimeText(Ticks utc) {
    CivilTime c = CivilFromTicks(utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

Ticks ServiceUtcNow() {
    if (Engine* e = Engine::currentPtr()) return e->time().utcNow();
    SystemClock clock;
    return clock.utcNow();
}

Ticks ServiceLocalOffset(Ticks utc) {
    if (Engine* e = Engine::currentPtr()) return e->time().localOffset(utc);
    return SystemLocalOffset(utc);
}

}  // namespace zv
