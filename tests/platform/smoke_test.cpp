/*
 * Builds an engine on a manual clock and expects one step to count one frame.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

TEST(Smoke, EngineSteps) {
    zv::ManualClock clock;
    zv::Engine engine(clock);
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.time().frameCount(), 1);
}
