// The critically damped follow of a value towards a target (the view counter's count-up):
// eases in and out without overshooting a target that lies ahead of it.
#pragma once

#include <algorithm>

namespace zv {

// One step of `dt` seconds; `velocity` carries over between steps. No speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float T = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / T;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace zv
