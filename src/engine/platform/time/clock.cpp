#include "platform/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zv {

double SystemClock::monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Ticks SystemClock::utcNow() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + ns / 100;
}

Ticks SystemClock::localOffset(Ticks utc) {
    return SystemLocalOffset(utc);
}

Ticks SystemLocalOffset(Ticks utc) {
    std::time_t t = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<Ticks>(local.tm_gmtoff) * kTicksPerSecond;
}

ManualClock::ManualClock(Ticks utcStart) : utc_(utcStart) {}

Ticks ManualClock::localOffset(Ticks utc) {
    return hasFixedOffset_ ? fixedOffset_ : SystemLocalOffset(utc);
}

void ManualClock::Advance(double seconds) {
    seconds_ += seconds;
    // Carry sub-tick remainders so that many small steps add up exactly. The thousandth of
    // a tick of slack absorbs rounding: sixty steps of 1/60 s must make exactly one second.
    double ticks = seconds * kTicksPerSecond + fraction_;
    double whole = std::floor(ticks + 1e-3);
    fraction_ = ticks - whole;
    utc_ += static_cast<Ticks>(whole);
}

void ManualClock::SetLocal(Ticks local) {
    // The offset depends on the moment; two passes settle it across a DST change.
    Ticks guess = local - localOffset(local);
    utc_ = local - localOffset(guess);
    fraction_ = 0;
}

}  // namespace zv
