/*
 * Advances a damped spring by the closed-form solution for a whole time step. The first function
 * turns the step, the angular frequency and the damping ratio into four coefficients; the second
 * applies them to a position and velocity. The coefficients do not depend on the spring's state,
 * so one set can serve many springs, but it must be recomputed when any of the three inputs
 * changes.
 */
#include "core/spring_feel.h"

#include <cmath>

namespace zevora {

void SpringFeel::CalcDampedSpringMotionParams(tDampedSpringMotionParams& p, float dt, float omega,
                                              float zeta) {
    const float epsilon = 0.0001f;
    if (zeta < 0.0f) zeta = 0.0f;
    if (omega < 0.0f) omega = 0.0f;

    // Without stiffness the coefficients form the identity, leaving position and velocity
    // unchanged, and the divisions by terms scaled by omega are avoided.
    if (omega < epsilon) {
        p.m_posPosCoef = 1.0f;
        p.m_posVelCoef = 0.0f;
        p.m_velPosCoef = 0.0f;
        p.m_velVelCoef = 1.0f;
        return;
    }

    // Ratios within epsilon of 1 go to the critical branch, because zb and alpha shrink towards 0
    // there and the other branches divide by them.
    if (zeta > 1.0f + epsilon) {
        // Over-damped.
        float za = -omega * zeta;
        float zb = omega * std::sqrt(zeta * zeta - 1.0f);
        float z1 = za - zb;
        float z2 = za + zb;
        float e1 = std::exp(z1 * dt);
        float e2 = std::exp(z2 * dt);
        float invTwoZb = 1.0f / (2.0f * zb);
        float e1_Over_TwoZb = e1 * invTwoZb;
        float e2_Over_TwoZb = e2 * invTwoZb;
        float z1e1_Over_TwoZb = z1 * e1_Over_TwoZb;
        float z2e2_Over_TwoZb = z2 * e2_Over_TwoZb;
        p.m_posPosCoef = e1_Over_TwoZb * z2 - z2e2_Over_TwoZb + e2;
        p.m_posVelCoef = -e1_Over_TwoZb + e2_Over_TwoZb;
        p.m_velPosCoef = (z1e1_Over_TwoZb - z2e2_Over_TwoZb + e2) * z2;
        p.m_velVelCoef = -z1e1_Over_TwoZb + z2e2_Over_TwoZb;
    } else if (zeta < 1.0f - epsilon) {
        // Under-damped.
        float omegaZeta = omega * zeta;
        // The oscillation rate after damping: omega 10 and zeta 0.6 give 10 * sqrt(0.64) = 8.
        float alpha = omega * std::sqrt(1.0f - zeta * zeta);
        float expTerm = std::exp(-omegaZeta * dt);
        float cosTerm = std::cos(alpha * dt);
        float sinTerm = std::sin(alpha * dt);
        float invAlpha = 1.0f / alpha;
        float expSin = expTerm * sinTerm;
        float expCos = expTerm * cosTerm;
        float expOmegaZetaSin_Over_Alpha = expTerm * omegaZeta * sinTerm * invAlpha;
        p.m_posPosCoef = expCos + expOmegaZetaSin_Over_Alpha;
        p.m_posVelCoef = expSin * invAlpha;
        p.m_velPosCoef = -expSin * alpha - omegaZeta * expOmegaZetaSin_Over_Alpha;
        p.m_velVelCoef = expCos - expOmegaZetaSin_Over_Alpha;
    } else {
        // Critically damped.
        float expTerm = std::exp(-omega * dt);
        // With omega 10 and dt 0.1, expTerm is about 0.368, so a unit offset at rest moves to
        // about 0.736.
        float timeExp = dt * expTerm;
        float timeExpFreq = timeExp * omega;
        p.m_posPosCoef = timeExpFreq + expTerm;
        p.m_posVelCoef = timeExp;
        p.m_velPosCoef = -omega * timeExpFreq;
        p.m_velVelCoef = -timeExpFreq + expTerm;
    }
}

void SpringFeel::UpdateDampedSpringMotion(float& pos, float& vel, float equilibriumPos,
                                          const tDampedSpringMotionParams& p) {
    // The coefficients describe a spring resting at 0, so the offset is used, and saved because
    // pos is overwritten before vel is computed.
    float oldPos = pos - equilibriumPos;
    float oldVel = vel;
    pos = oldPos * p.m_posPosCoef + oldVel * p.m_posVelCoef + equilibriumPos;
    vel = oldPos * p.m_velPosCoef + oldVel * p.m_velVelCoef;
}

}  // namespace zevora
