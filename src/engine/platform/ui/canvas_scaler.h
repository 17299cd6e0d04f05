// Scales the canvas with the screen, matching width or height with weight m (0 = width,
// 1 = height): scale = (W / refW)^(1 - m) * (H / refH)^m, and the canvas's logical size is
// the screen size divided by the scale. The game picks m (a tablet matches height, a phone
// width); the app feeds the output size and lays the scene out again when either changes.
#pragma once

#include <functional>

#include "platform/event/channel.h"
#include "platform/math/vec.h"

namespace zv {

class Scene;

class CanvasScaler {
  public:
    Vec2 referenceResolution{1080, 1920};

    float matchWidthOrHeight() const { return match_; }
    // Takes effect at once on the attached scene (the game reads the canvas size right after).
    void SetMatchWidthOrHeight(float m);

    // Output size in pixels (the drawable, not the window's points).
    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels);

    // Canvas units to pixels.
    float scale() const { return ScaleFor(screen_, referenceResolution, match_); }
    Vec2 canvasSize() const { return CanvasSizeFor(screen_, referenceResolution, match_); }

    // The scene whose canvas size follows this scaler (may be null).
    void Attach(Scene* scene);
    void Apply();
    // Runs after every change of scale or canvas size (the app keeps the camera in step).
    std::function<void()> onChanged;
    // Raised after the output changed size (a resize, a maximise, a new display) and the
    // scaler applied it; the game lays its screens out again.
    Channel<> onScreenChanged;

    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    static Vec2 CanvasSizeFor(Vec2 screen, Vec2 reference, float match);

  private:
    float match_ = 0;
    Vec2 screen_{1080, 1920};
    Scene* scene_ = nullptr;
};

}  // namespace zv
