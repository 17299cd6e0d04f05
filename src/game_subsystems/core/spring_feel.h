// A damped spring that moves a value toward a target frame by frame: the springy scale
// and tilt of buttons, option cards, kind slots, result decorations and the curtain logo.
// All arithmetic is in 32-bit floats and nothing allocates: each animated value keeps one
// coefficients record, refilled in place every frame.
#pragma once

#include "content/so_base.h"

namespace zevora {

class SpringFeel {
  public:
    struct tDampedSpringMotionParams {
        float m_posPosCoef = 1;
        float m_posVelCoef = 0;
        float m_velPosCoef = 0;
        float m_velVelCoef = 1;
    };

    // Coefficients for one step of `deltaTime` seconds (angular frequency in rad/s).
    static void CalcDampedSpringMotionParams(tDampedSpringMotionParams& params, float deltaTime,
                                             float angularFrequency, float dampingRatio);
    // Advances `pos` and `vel` by one step towards `equilibriumPos`.
    static void UpdateDampedSpringMotion(float& pos, float& vel, float equilibriumPos,
                                         const tDampedSpringMotionParams& params);
};

// Spring settings an editor sets per animated component.
class SO_DataSpringFeel : public SO_Base {
  public:
    float frequency = 15;
    float dampingRatio = 0.5f;
    // The displacement a component gives its spring at a tap, so that it springs back.
    float offsetSpringFeel = 0;
};

}  // namespace zevora
