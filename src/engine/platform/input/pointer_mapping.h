// Where a pointer lands in the engine's screen space: output pixels with the origin at the
// lower-left corner. Every backend maps its window or page coordinates through these, so a
// tap lands on the same canvas unit on the desktop and in the browser.
#pragma once

#include "platform/math/vec.h"

namespace zv {

// A point in window units (points on the desktop, CSS pixels in a page; origin top-left)
// on a window of `windowSize` units drawn at `outputSize` pixels.
inline Vec2 WindowToOutput(Vec2 point, Vec2 windowSize, Vec2 outputSize) {
    float kx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
    float ky = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
    return {point.x * kx, outputSize.y - point.y * ky};
}

// A touch given as 0..1 of the window (origin top-left).
inline Vec2 NormalizedToOutput(Vec2 fraction, Vec2 outputSize) {
    return {fraction.x * outputSize.x, (1 - fraction.y) * outputSize.y};
}

}  // namespace zv
