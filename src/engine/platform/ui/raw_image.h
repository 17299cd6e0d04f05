// A texture shown as is in its object's rectangle (the result photo): no sprite, a uvRect
// to show part of it (0..1, origin lower-left like the canvas).
#pragma once

#include <memory>

#include "platform/resources/sprite.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/graphic.h"

namespace zv {

class RawImage : public Graphic, public IAlphaTweenable {
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    void Populate(DrawList& out, const GraphicContext& ctx) override {
        Color c = vertexColor(ctx);
        if (!texture || c.a <= 0) return;
        const Rect& r = ctx.localRect;
        const Affine2& m = ctx.localToCanvas;
        Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x + r.w, r.y})};
        // Texture rows run top to bottom, so v flips.
        float u0 = uvRect.x, u1 = uvRect.x + uvRect.w, v0 = 1 - uvRect.y, v1 = 1 - (uvRect.y + uvRect.h);
        Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        out.AddQuad(texture, corners, uvs, c);
    }

    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float a) override { color.a = a; }
};

}  // namespace zv
