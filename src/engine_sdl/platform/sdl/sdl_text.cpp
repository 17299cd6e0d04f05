/*
 * Turns a UTF-8 string into one texture of white text with SDL_ttf. Render takes a font from a
 * cache keyed by face and pixel size, checks that the Latin face has a glyph for the string's code
 * points, and otherwise draws the whole string with the CJK face. The constructor's TTF_Init
 * decides ready_, without which Render returns null before touching a font.
 */
#include "platform/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace zv {

namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    // Bytes go through uint8_t because a plain char may be signed, and bytes from 0x80 up would
    // then compare as negative.
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte gives the number of continuation bytes, and the mask below keeps its payload
    // bits. E4 B8 AD: extra is 2, the mask 0x0F leaves 4, then 0x138, then U+4E2D. A stray
    // continuation byte (0x80 to 0xBF) gets -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts at it and a
        // valid character after a cut one is still read.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

constexpr size_t kMaxOpenFonts = 48;

}  // namespace

FontPaths FontPaths::InFolder(const std::string& folder) {
    FontPaths paths;
    if (folder.empty()) return paths;
    // `path` comes in holding the system default and is overwritten only when the shipped file
    // exists.
    auto pick = [&](std::string& path, const char* name) {
        std::string shipped = folder + "/" + name;
        // With an error_code, a folder that cannot be read counts as a missing font instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(shipped, ec)) {
            path = shipped;
            return;
        }
        Log::Warning("TEXT: the content has no font \"" + shipped + "\"; using the system's \"" + path +
                     "\"");
    };
    pick(paths.regular, "Quicksand-Medium.ttf");
    pick(paths.bold, "Quicksand-Bold.ttf");
    pick(paths.cjk, "WenQuanYiMicroHei.ttf");
    return paths;
}

SdlTextRasterizer::SdlTextRasterizer(FontPaths paths) : paths_(std::move(paths)) {
    // TTF_Init counts its calls, so every rasterizer can init and quit on its own.
    if (TTF_Init() != 0) {
        Log::Error(std::string("TEXT: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit. Null entries are sizes whose font failed to open.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(Face face, int pixelSize) {
    auto key = std::make_tuple(face, pixelSize);
    // A hit may be null: a failed open is remembered too, so it is not tried again until the cache
    // is emptied.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    const std::string& path = face == Face::Bold  ? paths_.bold
                              : face == Face::Cjk ? paths_.cjk
                                                  : paths_.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // insert().second is true only the first time a path is seen, so a missing font is logged once
    // and not once per size.
    if (!f && reported_.insert(path).second)
        Log::Error("TEXT: cannot open font \"" + path + "\": " + TTF_GetError());
    if (f && face == Face::Cjk) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

bool SdlTextRasterizer::coversAll(TTF_Font* latin, const std::string& utf8) const {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodePoint(utf8, i);
        // Line breaks and tabs are layout, not glyphs; without this skip they could push a purely
        // Latin string to the CJK font.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(latin, cp)) return false;
    }
    return true;
}

std::shared_ptr<Texture> SdlTextRasterizer::Render(const std::string& utf8, const TextRasterOptions& opt) {
    if (!ready_ || utf8.empty()) return nullptr;
    // Rounds to the nearest whole pixel size: 17.5 opens 18, and 0.2 becomes 0 and is raised to 1.
    int px = std::clamp(static_cast<int>(opt.pixelSize + 0.5f), 1, 1024);
    TTF_Font* latin = font(opt.bold ? Face::Bold : Face::Regular, px);
    if (!latin && opt.bold) latin = font(Face::Regular, px);
    TTF_Font* use = latin;
    bool fakeBold = false;
    if (!latin || !coversAll(latin, utf8)) {
        if (TTF_Font* cjk = font(Face::Cjk, px)) {
            use = cjk;
            // The CJK face has a single file for both weights, so bold is synthesised through the
            // font style.
            fakeBold = opt.bold;
        }
    }
    if (!use) return nullptr;
    // The font object is shared through the cache, so style and alignment are set for every
    // string.
    TTF_SetFontStyle(use, fakeBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(use, opt.align == TextAlignH::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                 : opt.align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0, which negative values become, makes SDL_ttf break only at the text's own
    // newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(use, utf8.c_str(), white,
                                                    static_cast<Uint32>(std::max(0, opt.wrapWidth)));
    if (fakeBold) TTF_SetFontStyle(use, TTF_STYLE_NORMAL);
    if (!s) {
        Log::Warning(std::string("TEXT: cannot render \"") + utf8 + "\": " + TTF_GetError());
        return nullptr;
    }
    return TextureFromSurface(s);
}

}  // namespace zv
