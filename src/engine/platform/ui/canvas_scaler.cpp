/*
 * Derives the canvas scale and size from the output size and pushes the result to the attached
 * scene, then to onChanged. The setters store their value before calling Apply(), so listeners
 * read the new state.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"

namespace zv {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float m = std::clamp(match, 0.f, 1.f);
    // A weighted geometric mean: a 1080x2400 screen on a 1080x1920 reference gives 1 for m = 0,
    // 1.25 for m = 1 and about 1.118 for m = 0.5.
    return std::pow(screen.x / reference.x, 1 - m) * std::pow(screen.y / reference.y, m);
}

Vec2 CanvasScaler::CanvasSizeFor(Vec2 screen, Vec2 reference, float match) {
    float s = ScaleFor(screen, reference, match);
    if (screen.x <= 0 || screen.y <= 0) return reference;
    return {screen.x / s, screen.y / s};
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.f, 1.f);
    Apply();
}

void CanvasScaler::SetScreenSize(Vec2 pixels) {
    bool changed = !(pixels == screen_);
    screen_ = pixels;
    Apply();
    // Raised after Apply() so listeners see the new canvas size; setting the same size applies
    // again but raises nothing.
    if (changed) onScreenChanged.Raise();
}

void CanvasScaler::Attach(Scene* scene) {
    scene_ = scene;
    Apply();
}

void CanvasScaler::Apply() {
    if (scene_) scene_->SetCanvasSize(canvasSize());
    if (onChanged) onChanged();
}

}  // namespace zv
