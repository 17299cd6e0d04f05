// A text label in its object's rectangle: font size in canvas units, colour, alignment,
// optional wrapping in the rectangle's width, bold. The glyph image is cached until the
// text or a setting that changes its shape changes (colour and alpha are vertex colour).
#pragma once

#include <memory>
#include <string>

#include "platform/tween/tween_animation.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_rasterizer.h"

namespace zv {

class Text : public Graphic, public IAlphaTweenable {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t, float size = 48) : text(std::move(t)), fontSize(size) {
        raycastTarget = false;
    }

    std::string text;
    float fontSize = 48;  // canvas units
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = false;
    bool bold = false;
    // A border of `outlineWidth` canvas units in `outlineColor` around every glyph, so the
    // text reads on any backdrop (0: none). Drawn as offset copies of the same glyph image.
    float outlineWidth = 0;
    Color outlineColor = Color::rgb(0x3a1f4d);

    void SetText(std::string t) { text = std::move(t); }
    void Populate(DrawList& out, const GraphicContext& ctx) override;

    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float a) override { color.a = a; }

    // Size of the rendered text in canvas units (zero until drawn with a rasterizer).
    Vec2 renderedSize() const { return renderedSize_; }
    // How many times the glyph image was rebuilt (the cache is meant to keep this low).
    int rasterCount() const { return rasterCount_; }

  private:
    std::shared_ptr<Texture> texture_;
    std::string cachedText_;
    TextRasterOptions cachedOptions_{};
    bool cacheValid_ = false;
    Vec2 renderedSize_{};
    int rasterCount_ = 0;
};

}  // namespace zv
