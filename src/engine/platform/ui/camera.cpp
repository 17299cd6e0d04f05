/*
 * Converts points between screen, canvas and world. World conversions pivot on the screen's
 * centre, which corresponds to `position`; canvas conversions are plain size ratios from a shared
 * corner.
 */
#include "platform/ui/camera.h"

namespace zv {

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    // With the defaults k is 20 / 1920, so the top centre (540, 1920) becomes (0, 10).
    float k = worldPerPixel();
    return {position.x + (s.x - screen_.x / 2) * k, position.y + (s.y - screen_.y / 2) * k};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    float k = worldPerPixel();
    // A screen without height gives 0, which cannot be divided by.
    if (k == 0) return {};
    return {(w.x - position.x) / k + screen_.x / 2, (w.y - position.y) / k + screen_.y / 2};
}

Vec2 Camera::CanvasToScreen(Vec2 c) const {
    if (canvas_.x <= 0 || canvas_.y <= 0) return {};
    return {c.x * screen_.x / canvas_.x, c.y * screen_.y / canvas_.y};
}

Vec2 Camera::ScreenToCanvas(Vec2 s) const {
    if (screen_.x <= 0 || screen_.y <= 0) return {};
    return {s.x * canvas_.x / screen_.x, s.y * canvas_.y / screen_.y};
}

}  // namespace zv
