// A sprite (or, without one, a solid colour rectangle: backdrops and veils) filling its
// object's rectangle. Filled images show only `fillAmount` of the sprite: progress bars
// clip horizontally or vertically, timers sweep a radial fan.
#pragma once

#include <memory>

#include "platform/resources/sprite.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/graphic.h"

namespace zv {

class Image : public Graphic, public IAlphaTweenable, public IFillTweenable {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;  // radial only
    float fillAmount = 1;       // 0..1
    // Keeps the sprite's aspect ratio inside the rectangle (centred, letterboxed).
    bool preserveAspect = false;

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    void SetFillAmount(float amount);
    // Resizes the rectangle to the sprite's pixel size (one pixel is one canvas unit).
    void SetNativeSize();

    void Populate(DrawList& out, const GraphicContext& ctx) override;

    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float a) override { color.a = a; }
    float GetTweenFill() const override { return fillAmount; }
    void SetTweenFill(float f) override { SetFillAmount(f); }

    // The rectangle the sprite covers inside `r` (after preserveAspect).
    Rect drawRect(const Rect& r) const;
};

}  // namespace zv
