/*
 * Draws a label as one textured quad, preceded by offset copies when it has an outline. Populate
 * asks the engine's rasterizer for a glyph image only when the text or a shaping option differs
 * from the cached one, then converts the image's pixel size back to canvas units and aligns it in
 * the rectangle.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/engine.h"

namespace zv {

void Text::Populate(DrawList& out, const GraphicContext& ctx) {
    Engine* engine = Engine::currentPtr();
    ITextRasterizer* raster = engine ? engine->service<ITextRasterizer>() : nullptr;
    if (!raster || text.empty() || fontSize <= 0) {
        renderedSize_ = {};
        return;
    }
    const Rect& r = ctx.localRect;
    float ppu = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1;
    TextRasterOptions opt;
    // Rounded so that a sub-pixel change of the canvas scale does not re-render every label.
    opt.pixelSize = std::round(fontSize * ppu);
    // Rounded down so lines do not exceed the rectangle, but kept at 1 or more because 0 means no
    // wrapping.
    opt.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.w * ppu))) : 0;
    opt.bold = bold;
    opt.align = alignH;
    // Every option passed to the rasterizer must be compared here, or a change to it would leave
    // the old image on screen.
    bool same = cacheValid_ && cachedText_ == text && cachedOptions_.pixelSize == opt.pixelSize &&
                cachedOptions_.wrapWidth == opt.wrapWidth && cachedOptions_.bold == opt.bold &&
                cachedOptions_.align == opt.align;
    if (!same) {
        texture_ = raster->Render(text, opt);
        cachedText_ = text;
        cachedOptions_ = opt;
        // A null result is remembered too, so it is not requested again until the text or options
        // change.
        cacheValid_ = true;
        ++rasterCount_;
    }
    if (!texture_ || texture_->width <= 0 || texture_->height <= 0) {
        renderedSize_ = {};
        return;
    }
    Vec2 size{texture_->width / ppu, texture_->height / ppu};
    // Stored before the alpha test, so a label that reaches this point fully transparent still
    // reports its size.
    renderedSize_ = size;
    Color c = vertexColor(ctx);
    if (c.a <= 0) return;

    float x = r.x, y = r.y;
    switch (alignH) {
        case TextAlignH::Left:
            x = r.x;
            break;
        case TextAlignH::Center:
            x = r.x + (r.w - size.x) / 2;
            break;
        case TextAlignH::Right:
            x = r.x + r.w - size.x;
            break;
    }
    switch (alignV) {
        case TextAlignV::Top:
            y = r.y + r.h - size.y;
            break;
        case TextAlignV::Middle:
            y = r.y + (r.h - size.y) / 2;
            break;
        case TextAlignV::Bottom:
            y = r.y;
            break;
    }
    const Affine2& m = ctx.localToCanvas;
    static const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    auto quad = [&](float ox, float oy, Color color) {
        Vec2 corners[4] = {m.apply({x + ox, y + oy}), m.apply({x + ox, y + size.y + oy}),
                           m.apply({x + size.x + ox, y + size.y + oy}), m.apply({x + size.x + ox, y + oy})};
        out.AddQuad(texture_, corners, uvs, color);
    };
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // Scaled by the text's own alpha so that the outline fades along with it.
        Color oc = outlineColor.withAlpha(outlineColor.a * c.a);
        constexpr int kSteps = 16;
        for (int i = 0; i < kSteps; ++i) {
            // Copies sit 22.5 degrees apart on a circle; step 4 is a quarter turn, an offset
            // straight up by outlineWidth. They go in before the main copy, which therefore covers
            // them.
            float a = 6.2831853f * static_cast<float>(i) / kSteps;
            quad(std::cos(a) * outlineWidth, std::sin(a) * outlineWidth, oc);
        }
    }
    quad(0, 0, c);
}

}  // namespace zv
