// Where time comes from: a real clock for players, a manual clock for tests and the
// automation script (fixed steps; the wall clock advances with it).
#pragma once

#include <cstdint>

namespace zv {

// Ticks of 100 ns since 0001-01-01 00:00:00 (the stored date encoding's unit).
using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 10'000'000;
constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class IClock {
  public:
    virtual ~IClock() = default;
    // Monotonic seconds since an arbitrary origin (real time; never scaled).
    virtual double monotonicSeconds() = 0;
    // Current moment as UTC ticks.
    virtual Ticks utcNow() = 0;
    // Local offset from UTC (in ticks) at a given UTC moment.
    virtual Ticks localOffset(Ticks utc) = 0;
};

// The operating system's clocks and time zone.
class SystemClock : public IClock {
  public:
    double monotonicSeconds() override;
    Ticks utcNow() override;
    Ticks localOffset(Ticks utc) override;
};

// Advanced by hand. Real and wall time move together; the time zone is the system's
// unless a fixed offset is given.
class ManualClock : public IClock {
  public:
    explicit ManualClock(Ticks utcStart = kUnixEpochTicks + 1'766'448'000LL * kTicksPerSecond);
    double monotonicSeconds() override { return seconds_; }
    Ticks utcNow() override { return utc_; }
    Ticks localOffset(Ticks utc) override;

    void Advance(double seconds);
    // Moves the wall clock only (real time keeps its pace).
    void SetUtc(Ticks utc) {
        utc_ = utc;
        fraction_ = 0;
    }
    void SetLocal(Ticks local);
    void SetFixedOffset(Ticks offset) {
        fixedOffset_ = offset;
        hasFixedOffset_ = true;
    }

  private:
    double seconds_ = 0;
    double fraction_ = 0;
    Ticks utc_;
    Ticks fixedOffset_ = 0;
    bool hasFixedOffset_ = false;
};

// Local offset of the system time zone at a UTC moment.
Ticks SystemLocalOffset(Ticks utc);

}  // namespace zv
