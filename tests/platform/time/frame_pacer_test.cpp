#include "platform/time/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Frames run in `seconds` of display ticks at `hz`, each tick moved by up to `jitter` seconds.
int FramesRun(double hz, int fps, double seconds, double jitter = 0) {
    zv::FramePacer pacer;
    int frames = 0;
    int ticks = static_cast<int>(std::lround(seconds * hz));
    for (int i = 0; i < ticks; ++i) {
        double wobble = jitter * ((i * 7919) % 3 - 1);  // -j, 0, +j in a fixed pattern
        if (pacer.Due(i / hz + wobble, fps)) ++frames;
    }
    return frames;
}

TEST(FramePacer, RunsAtTheTargetRateFromTheDisplaysTicks) {
    struct Case {
        const char* name;
        double hz;
        int fps;
        double jitter;
        int expected;
    } cases[] = {
        {"60 on a 60 Hz display", 60, 60, 0, 600},
        {"60 on a 60 Hz display with a millisecond of jitter", 60, 60, 0.001, 600},
        {"30 on a 60 Hz display", 60, 30, 0.001, 300},
        {"60 on a 144 Hz display", 144, 60, 0, 600},
        {"30 on a 120 Hz display", 120, 30, 0.0005, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FramesRun(c.hz, c.fps, 10, c.jitter), c.expected, 1);
    }
}

TEST(FramePacer, AStallIsNotCaughtUpWithABurstOfFrames) {
    zv::FramePacer pacer;
    ASSERT_TRUE(pacer.Due(0, 30));
    // The tab was hidden for two seconds: one frame, then the normal rate again.
    EXPECT_TRUE(pacer.Due(2.0, 30));
    EXPECT_FALSE(pacer.Due(2.0 + 1.0 / 60, 30));
    EXPECT_TRUE(pacer.Due(2.0 + 2.0 / 60, 30));
}

TEST(FramePacer, NoRateMeansTheDisplaysDefaultOfSixty) {
    EXPECT_NEAR(FramesRun(120, 0, 10), 600, 1);
}

}  // namespace
