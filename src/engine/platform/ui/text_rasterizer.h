// What a backend provides to turn strings into glyph images. The SDL backend uses SDL2_ttf
// (Quicksand for Latin, WenQuanYi Micro Hei when a string needs glyphs Quicksand lacks).
// Registered as an engine service; without one, texts lay out but draw nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/resources/sprite.h"

namespace zv {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextRasterOptions {
    float pixelSize = 32;  // font size in output pixels
    int wrapWidth = 0;     // pixels; 0: one line per explicit line break
    bool bold = false;
    TextAlignH align = TextAlignH::Left;  // of lines within the image
};

class ITextRasterizer {
  public:
    virtual ~ITextRasterizer() = default;
    // White glyphs on transparent RGBA pixels (colour comes from the vertices), or null
    // for an empty string. Never throws; a missing font logs once and renders nothing.
    virtual std::shared_ptr<Texture> Render(const std::string& utf8, const TextRasterOptions& options) = 0;
};

}  // namespace zv
