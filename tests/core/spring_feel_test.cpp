/*
 * Steps a damped spring toward a target and checks how it moves. Each test computes the motion
 * coefficients for one frame length, then inspects them or passes them to the update, which
 * changes position and velocity in place. The damping ratio picks the behaviour: below 1 swings
 * past the target, about 1 uses the critical formulas, above 1 creeps in.
 */
#include "core/spring_feel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zevora {
namespace {

struct Trace {
    float maxOvershoot = 0;  // furthest past the target, on the far side
    int crossings = 0;
    float finalPos = 0;
};

Trace simulate(float zeta, float start = 1, float freq = 15, int frames = 240) {
    SpringFeel::tDampedSpringMotionParams p;
    float pos = start, vel = 0;
    Trace t;
    float prev = pos;
    for (int i = 0; i < frames; ++i) {
        SpringFeel::CalcDampedSpringMotionParams(p, 1.f / 60, freq, zeta);
        SpringFeel::UpdateDampedSpringMotion(pos, vel, 0, p);
        // The 1e-6 floor keeps rounding noise around the settled target from counting as a
        // crossing.
        if ((prev > 0) != (pos > 0) && std::fabs(pos) > 1e-6f) ++t.crossings;
        // The target is 0, so the far side is negative only while start is positive.
        if (pos < 0) t.maxOvershoot = std::max(t.maxOvershoot, -pos);
        prev = pos;
    }
    t.finalPos = pos;
    return t;
}

TEST(SpringFeel, ZeroFrequencyKeepsEverything) {
    SpringFeel::tDampedSpringMotionParams p;
    SpringFeel::CalcDampedSpringMotionParams(p, 1.f / 60, 0, 0.5f);
    float pos = 3, vel = 2;
    SpringFeel::UpdateDampedSpringMotion(pos, vel, 0, p);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(vel, 2);
}

TEST(SpringFeel, CriticalBandUsesCriticalFormulas) {
    const float dt = 1.f / 60, w = 15;
    float e = std::exp(-w * dt);
    // Ratios within 0.00005 of 1 must match the critical result: w * dt is 0.25, e about 0.779,
    // and the position keeps 1.25 * e, about 0.974.
    for (float zeta : {1.0f, 1.00005f, 0.99995f}) {
        SpringFeel::tDampedSpringMotionParams p;
        SpringFeel::CalcDampedSpringMotionParams(p, dt, w, zeta);
        EXPECT_FLOAT_EQ(p.m_posVelCoef, dt * e) << zeta;
        EXPECT_FLOAT_EQ(p.m_posPosCoef, dt * e * w + e) << zeta;
        EXPECT_FLOAT_EQ(p.m_velPosCoef, -w * dt * e * w) << zeta;
    }
}

TEST(SpringFeel, UnderDampedOvershootsThenSettlesOverDampedDoesNot) {
    Trace under = simulate(0.5f);
    EXPECT_GT(under.maxOvershoot, 0.05f);
    EXPECT_NEAR(under.finalPos, 0, 1e-3f);
    Trace over = simulate(2.0f);
    EXPECT_EQ(over.crossings, 0);
    EXPECT_EQ(over.maxOvershoot, 0);
    EXPECT_NEAR(over.finalPos, 0, 1e-2f);
}

TEST(SpringFeel, NegativeInputsClampToZero) {
    SpringFeel::tDampedSpringMotionParams p;
    SpringFeel::CalcDampedSpringMotionParams(p, 1.f / 60, -4, 0.5f);  // frequency 0: nothing moves
    EXPECT_EQ(p.m_posPosCoef, 1);
    EXPECT_EQ(p.m_velVelCoef, 1);
}

}  // namespace
}  // namespace zevora
