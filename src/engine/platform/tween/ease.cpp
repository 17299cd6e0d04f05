/*
 * Maps a tween's progress t to the blend factor between its start and end values, with one formula
 * per curve, and converts curves to and from names. Evaluate keeps no state, and its curves run
 * from 0 at t = 0 to 1 at t = 1, up to rounding. Both name lookups scan kNames, so a new curve
 * needs a case in Evaluate and a row in that table; without the row EaseName reports it as Linear
 * and EaseFromName does not find it.
 */
#include "platform/tween/ease.h"

#include <cctype>
#include <cmath>
#include <string>

namespace zv {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four arcs of equal steepness that meet at 1. As n is d squared, the first arc reaches 1 at t = 1
// / 2.75, about 0.36; the later ones dip to 0.75, 0.9375 and 0.984375 before they return.
float bounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    const char* name;
    Ease ease;
};
constexpr Named kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
    {"OutElastic", Ease::OutElastic}, {"OutBounce", Ease::OutBounce},
};

std::string normalise(std::string_view s) {
    std::string out;
    // The cast matters: tolower does not accept the negative values that plain char can hold.
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

float Evaluate(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to make up for it:
            // with the default 1.70158 the curve still goes about 0.1 past both ends.
            float s2 = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, so the first point is pinned to
            // 0.
            return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::OutElastic: {
            // At t = 1 the formula gives about 1.0005, so the ends are returned exactly and a
            // finished tween lands on its end value.
            if (t == 0 || t == 1) return t;
            const float p = 0.3f;
            return std::pow(2.f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
        }
        case Ease::OutBounce:
            return bounceOut(t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    std::string n = normalise(name);
    for (auto& e : kNames)
        if (normalise(e.name) == n) return e.ease;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (auto& e : kNames)
        if (e.ease == ease) return e.name;
    return "Linear";
}

}  // namespace zv
