/*
 * Turns clock readings into per-frame counters: both forms of BeginFrame hand a real delta to
 * advance, which adds it whole to unscaled time and capped, then scaled, to game time.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace zv {

Time::Time(IClock& clock) : clock_(clock) {
    startSeconds_ = lastSeconds_ = clock_.monotonicSeconds();
}

void Time::BeginFrame() {
    double now = clock_.monotonicSeconds();
    double delta = now - lastSeconds_;
    lastSeconds_ = now;
    advance(delta);
}

void Time::BeginFrame(double realDelta) {
    // Reading the clock here keeps a later BeginFrame() from counting this frame's time again.
    lastSeconds_ = clock_.monotonicSeconds();
    advance(realDelta);
}

void Time::advance(double realDelta) {
    // A clock that steps back counts as no time passed, so neither total ever decreases.
    if (realDelta < 0) realDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
}

double Time::realtimeSinceStartup() const {
    return clock_.monotonicSeconds() - startSeconds_;
}

Ticks Time::localNow() const {
    Ticks utc = clock_.utcNow();
    return utc + clock_.localOffset(utc);
}

}  // namespace zv
