// The time service: scaled and unscaled time and delta, time scale, frame count,
// time since start, and the local and UTC wall clock.
// At time scale 0 scaled delta is 0 and scaled time stands still; unscaled time,
// unscaled delta and real time go on.
#pragma once

#include "platform/time/clock.h"

namespace zv {

class Time {
  public:
    explicit Time(IClock& clock);

    // Starts a new frame: reads the clock and advances every counter.
    void BeginFrame();
    // Same, but with an explicit real delta (fixed-step runs).
    void BeginFrame(double realDelta);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Real seconds since start, read from the clock now (not only once a frame).
    double realtimeSinceStartup() const;
    double timeSinceStart() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Scaled deltas are capped so that a long stall does not teleport the game.
    float maximumDeltaTime = 1.0f / 3.0f;

    // Target frame rate: -1 or 0 means the platform default.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int effectiveFrameRate() const { return targetFrameRate_ > 0 ? targetFrameRate_ : 60; }

    Ticks utcNow() const { return clock_.utcNow(); }
    Ticks localNow() const;
    Ticks localOffset(Ticks utc) const { return clock_.localOffset(utc); }
    IClock& clock() const { return clock_; }

  private:
    void advance(double realDelta);

    IClock& clock_;
    double startSeconds_;
    double lastSeconds_;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
};

}  // namespace zv
