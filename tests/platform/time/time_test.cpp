/*
 * Drives the engine, mostly in quarter-second steps, and compares the clocks that game code reads.
 * Scaled time follows the time scale and a cap per frame, while unscaled time follows the full
 * length of each step. The last case turns to the wall clock and moves it by fractions of a tick,
 * which must add up without loss.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using zvtest::kQuarter;

class TimeTest : public zvtest::EngineTest {
  protected:
    zv::Time& time() { return engine.time(); }
};

TEST_F(TimeTest, ScaledAndUnscaledTimeAndDelta) {
    Step(2);
    EXPECT_EQ(time().frameCount(), 2);
    EXPECT_FLOAT_EQ(time().deltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time().time(), 0.5);

    time().SetTimeScale(0.5f);
    // A quarter second at half scale adds 0.125 to the 0.5 so far.
    Step();
    EXPECT_FLOAT_EQ(time().deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time().time(), 0.625);

    time().SetTimeScale(0);
    Step(4);
    EXPECT_FLOAT_EQ(time().deltaTime(), 0);
    EXPECT_DOUBLE_EQ(time().time(), 0.625);
    EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 0.25f);
    // Seven steps of 0.25 s so far; the four at scale zero count here.
    EXPECT_DOUBLE_EQ(time().unscaledTime(), 1.75);
    EXPECT_DOUBLE_EQ(time().timeSinceStart(), 1.75);
    EXPECT_DOUBLE_EQ(time().realtimeSinceStartup(), 1.75);
    EXPECT_EQ(time().frameCount(), 7);

    time().SetTimeScale(-3);
    EXPECT_EQ(time().timeScale(), 0);
}

TEST_F(TimeTest, LongStallIsCappedForGameTimeOnly) {
    Step(1, 2.0);
    EXPECT_FLOAT_EQ(time().deltaTime(), time().maximumDeltaTime);
    EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 2.0f);
}

TEST_F(TimeTest, FrameFromTheClockMeasuresRealTime) {
    clock.Advance(0.75);
    time().BeginFrame();
    EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 0.75f);
    EXPECT_FLOAT_EQ(time().deltaTime(), time().maximumDeltaTime);
}

TEST_F(TimeTest, TargetFrameRateDefaultsToTheDesktopRate) {
    for (int fps : {-1, 0}) {
        time().SetTargetFrameRate(fps);
        EXPECT_EQ(time().effectiveFrameRate(), 60);
    }
    time().SetTargetFrameRate(30);
    EXPECT_EQ(time().effectiveFrameRate(), 30);
}

TEST_F(TimeTest, WallClockFollowsTheStepsWithSubTickPrecision) {
    const zv::Ticks hour = 3600 * zv::kTicksPerSecond;
    clock.SetFixedOffset(2 * hour);
    clock.Advance(0.5e-7);  // half a tick, which a set moment must not inherit
    const zv::Ticks local = 638'000'000'000'000'000;
    clock.SetLocal(local);
    EXPECT_EQ(time().localNow(), local);
    // 0.6 of a tick alone shows no change; with the earlier half it would make 1.1 and move
    // localNow by one.
    clock.Advance(0.6e-7);
    EXPECT_EQ(time().localNow(), local);
    EXPECT_EQ(time().utcNow(), local - 2 * hour);
    EXPECT_EQ(time().localOffset(time().utcNow()), 2 * hour);

    // Each step is about 166,666.67 ticks; cutting every one to whole ticks would end 40 short of
    // a second.
    for (int i = 0; i < 60; ++i) Step(1, 1.0 / 60);
    EXPECT_EQ(time().localNow(), local + zv::kTicksPerSecond);
    for (int i = 0; i < 3000; ++i) clock.Advance(1e-8);  // a tenth of a tick each
    EXPECT_EQ(time().localNow(), local + zv::kTicksPerSecond + 300);

    clock.SetUtc(1000);
    EXPECT_EQ(time().utcNow(), 1000);
}

}  // namespace
