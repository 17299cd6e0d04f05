// Easing curves of t = elapsed / duration. Values are never clamped, so back curves
// overshoot. The default curve is out-quad; the back overshoot is 1.70158.
#pragma once

#include <optional>
#include <string_view>

namespace zv {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InExpo,
    OutExpo,
    OutElastic,
    OutBounce,
};

constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);
// "OutBack", "outBack", "out-back" and "out_back" all name the same curve.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace zv
