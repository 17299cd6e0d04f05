/*
 * Turns a UTF-8 string into a white texture whose alpha is the text's coverage, using
 * stb_truetype. Render decodes the string, picks one face for all of it, breaks and measures the
 * lines, then paints the glyphs into a one-byte-per-pixel bitmap that is widened to RGBA at the
 * end. Layout supplies the advances for both breaking and painting, so measured widths agree with
 * drawn positions. Faces are loaded on first use and kept in faces_, failed ones included.
 */
#include "platform/web/web_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace zv {

// stbtt_fontinfo points into `bytes` and does not copy them, so they must stay unchanged for as
// long as `info` is used.
struct WebTextRasterizer::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; -1 marks a continuation byte (0x80 to 0xBF) with
    // no lead before it.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it starts the next code point: C3
        // 41 reads as U+FFFD and then "A".
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::vector<uint32_t> decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
    return out;
}

struct Layout {
    const stbtt_fontinfo* font;
    float scale;
    // Gives the unrounded pen movement in pixels, with kerning towards the next character. A
    // `next` of 0 marks the end of the line and adds none.
    float advance(uint32_t cp, uint32_t next) const {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(font, static_cast<int>(cp), &adv, &lsb);
        float w = adv * scale;
        if (next)
            w += stbtt_GetCodepointKernAdvance(font, static_cast<int>(cp), static_cast<int>(next)) * scale;
        return w;
    }
    float width(const std::vector<uint32_t>& line) const {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) w += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
        return w;
    }
};

// Explicit breaks, then words wrapped at `wrap` pixels (a word longer than a line is cut).
std::vector<std::vector<uint32_t>> breakLines(const std::vector<uint32_t>& text, const Layout& layout,
                                              int wrap) {
    // Starts with one empty line, so there is at least one line whatever the text; Render counts
    // on that for the height. Two breaks in a row leave an empty line between them.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t cp : text) {
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp != '\r') {
            lines.back().push_back(cp == '\t' ? ' ' : cp);
        }
    }
    // A width of 0 or less means no wrapping.
    if (wrap <= 0) return lines;
    std::vector<std::vector<uint32_t>> out;
    for (auto& line : lines) {
        std::vector<uint32_t> current;
        size_t i = 0;
        while (i < line.size()) {
            size_t end = i;
            while (end < line.size() && line[end] != ' ') ++end;
            std::vector<uint32_t> word(line.begin() + static_cast<long>(i),
                                       line.begin() + static_cast<long>(end));
            std::vector<uint32_t> tried = current;
            if (!tried.empty()) tried.push_back(' ');
            tried.insert(tried.end(), word.begin(), word.end());
            // An empty line takes the word even when it is too wide, and the loop below cuts it.
            // With 10-pixel characters and a wrap of 45, "abc defgh" puts out "abc", then "defg",
            // and "h" stays in `current`.
            if (current.empty() || layout.width(tried) <= wrap) {
                current = std::move(tried);
            } else {
                out.push_back(std::move(current));
                current = std::move(word);
            }
            // At least one character goes on each line, so the loop ends even if a single
            // character is wider than the wrap.
            while (layout.width(current) > wrap && current.size() > 1) {
                size_t keep = current.size() - 1;
                while (keep > 1 &&
                       layout.width({current.begin(), current.begin() + static_cast<long>(keep)}) > wrap)
                    --keep;
                out.emplace_back(current.begin(), current.begin() + static_cast<long>(keep));
                current.erase(current.begin(), current.begin() + static_cast<long>(keep));
            }
            // Steps over one space. A further space reads as an empty word, which adds a space to
            // a line that has text and nothing to an empty one, so leading spaces vanish when
            // wrapping.
            i = end < line.size() ? end + 1 : end;
        }
        out.push_back(std::move(current));
    }
    return out;
}

}  // namespace

WebTextRasterizer::WebTextRasterizer(std::string fontDir) : fontDir_(std::move(fontDir)) {}
WebTextRasterizer::~WebTextRasterizer() = default;

// Returns null for a font that could not be loaded. The failure is remembered, so the file is read
// and the error logged once per font.
WebTextRasterizer::Face* WebTextRasterizer::face(const char* relative) {
    auto it = faces_.find(relative);
    if (it != faces_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto f = std::make_unique<Face>();
    std::string path = fontDir_ + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    f->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f->bytes.empty()) {
        Log::Error("TEXT: cannot open font \"" + path +
                   "\": the content has no such font; its texts are not drawn");
    } else {
        // Index 0 is the first font of a collection or the sole font of a plain file; a negative
        // offset means the data is not a font.
        int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
        f->ok = offset >= 0 && stbtt_InitFont(&f->info, f->bytes.data(), offset) != 0;
        if (!f->ok) Log::Error("TEXT: cannot open font \"" + path + "\": not a TrueType font");
    }
    Face* out = f->ok ? f.get() : nullptr;
    faces_[relative] = std::move(f);
    return out;
}

// Returns null for empty text or when no usable font opens. The result is as wide as the widest
// line, not as wide as wrapWidth.
std::shared_ptr<Texture> WebTextRasterizer::Render(const std::string& utf8, const TextRasterOptions& opt) {
    if (utf8.empty()) return nullptr;
    // Rounds to the nearest pixel within 1 to 1024: 23.6 becomes 24, and 0 becomes 1.
    int px = std::clamp(static_cast<int>(opt.pixelSize + 0.5f), 1, 1024);
    std::vector<uint32_t> text = decode(utf8);
    Face* latin = face(opt.bold ? kBold : kRegular);
    if (!latin && opt.bold) latin = face(kRegular);
    Face* use = latin;
    // One missing glyph is enough to move the whole string to the kCjk face, so a text does not
    // mix two fonts. Line breaks and tabs are not looked up, since breakLines removes or replaces
    // them.
    bool covered = latin != nullptr;
    for (uint32_t cp : text)
        if (covered && cp != '\n' && cp != '\r' && cp != '\t' &&
            !stbtt_FindGlyphIndex(&latin->info, static_cast<int>(cp)))
            covered = false;
    // If the fallback face does not open either, the first face stays in use and draws its
    // missing-glyph shape where needed.
    if (!covered)
        if (Face* cjk = face(kCjk)) use = cjk;
    if (!use) return nullptr;

    // The font's em at the pixel size, as the desktop's point size at 72 dpi gives it.
    Layout layout{&use->info, stbtt_ScaleForMappingEmToPixels(&use->info, static_cast<float>(px))};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&use->info, &ascent, &descent, &gap);
    // Rounding goes outwards so that no row is lost; descent is negative. Ascent 18.2 and descent
    // -4.6 give top 19 and height 19 + 5 = 24. A gap of 1.2 makes skip 25, so three lines take 2 *
    // 25 + 24 = 74 rows.
    int top = static_cast<int>(std::ceil(ascent * layout.scale));
    int height = top - static_cast<int>(std::floor(descent * layout.scale));
    int skip = height + static_cast<int>(std::lround(gap * layout.scale));
    auto lines = breakLines(text, layout, opt.wrapWidth);
    std::vector<float> widths;
    float widest = 0;
    for (auto& l : lines) {
        widths.push_back(layout.width(l));
        widest = std::max(widest, widths.back());
    }
    // Text made of line breaks alone has no width, so one pixel keeps the texture valid.
    int w = std::max(1, static_cast<int>(std::ceil(widest)));
    int h = skip * static_cast<int>(lines.size() - 1) + height;
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    std::vector<unsigned char> glyph;
    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        // Lines are aligned within the widest one: a 60-pixel line in a 100-pixel texture starts
        // at 20 when centred and at 40 when set right.
        float x = opt.align == TextAlignH::Center  ? (w - widths[n]) / 2
                  : opt.align == TextAlignH::Right ? w - widths[n]
                                                   : 0;
        int baseline = top + skip * static_cast<int>(n);
        for (size_t i = 0; i < line.size(); ++i) {
            int cp = static_cast<int>(line[i]);
            // The fraction goes into the glyph's shape and the whole part into its place: at x =
            // 10.25 the glyph is rasterized 0.25 to the right and drawn from column 10. Rounding x
            // instead would make the spacing uneven.
            float fx = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&use->info, cp, layout.scale, layout.scale, fx, 0, &x0, &y0,
                                                &x1, &y1);
            int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box and just moves the pen.
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&use->info, glyph.data(), gw, gh, gw, layout.scale,
                                                  layout.scale, fx, 0, cp);
                int ox = static_cast<int>(std::floor(x)) + x0, oy = baseline + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    int yy = oy + gy;
                    if (yy < 0 || yy >= h) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        int xx = ox + gx;
                        // Parts of a glyph that reach past its advance at the texture's edge are
                        // cut off here.
                        if (xx < 0 || xx >= w) continue;
                        uint8_t& c = coverage[static_cast<size_t>(yy) * w + xx];
                        // Neighbouring glyphs may overlap, so coverage is added and capped: 200 +
                        // 100 gives 255, where a plain byte would wrap to 44.
                        c = static_cast<uint8_t>(std::min(255, c + glyph[static_cast<size_t>(gy) * gw + gx]));
                    }
                }
            }
            x += layout.advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
        }
    }
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->pixels.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // White lets the vertex colour tint the text when it is drawn. Pixels with no coverage are
        // white too, so linear filtering does not darken the edges.
        tex->pixels[i * 4] = tex->pixels[i * 4 + 1] = tex->pixels[i * 4 + 2] = 255;
        tex->pixels[i * 4 + 3] = coverage[i];
    }
    tex->version = 1;
    return tex;
}

}  // namespace zv
