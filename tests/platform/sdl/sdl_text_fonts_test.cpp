/*
 * Checks that the content folder's fonts are chosen, hold the glyphs the game's texts need, and
 * can render them, and that missing ones fall back to the system's. Font choice is observed
 * through the returned paths and through captured log lines starting with "TEXT:". The coverage
 * check decodes the build's glyph list into code points and looks them up in fonts opened directly
 * with SDL_ttf, then renders two captions through the rasterizer.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/log/log.h"
#include "platform/sdl/sdl_text.h"

namespace {

const std::string kFonts = std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/fonts";

// Decodes UTF-8 into code points (the glyph list is UTF-8 text).
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. For E5 8A A0 it starts with 5, then 0x14A, then 0x52A0. The bound on
        // the loop stops a sequence cut off at the end of the text from reading past it.
        char32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Declared before the rasterizer in the test, so it is destroyed after it and SDL_ttf is still up
// while the rasterizer goes away.
struct TtfSession {
    TtfSession() { TTF_Init(); }
    ~TtfSession() { TTF_Quit(); }
};

TEST(ShippedFonts, TheContentsFontsAreUsedAndCoverEveryTextOfTheGame) {
    // Capturing starts before the paths are looked up, since a missing font is logged during that
    // lookup; the same capture then covers the rendering at the end.
    zv::LogCapture log;
    zv::FontPaths paths = zv::FontPaths::InFolder(kFonts);
    EXPECT_EQ(paths.regular, kFonts + "/Quicksand-Medium.ttf");
    EXPECT_EQ(paths.bold, kFonts + "/Quicksand-Bold.ttf");
    EXPECT_EQ(paths.cjk, kFonts + "/WenQuanYiMicroHei.ttf");
    EXPECT_FALSE(log.Contains("TEXT:"));

    TtfSession ttf;
    TTF_Font* regular = TTF_OpenFont(paths.regular.c_str(), 32);
    TTF_Font* bold = TTF_OpenFont(paths.bold.c_str(), 32);
    TTF_Font* cjk = TTF_OpenFont(paths.cjk.c_str(), 32);
    ASSERT_TRUE(regular && bold && cjk) << TTF_GetError();
    // The characters the build collected from the data files and the code's texts: the
    // Latin fonts hold every one but the Chinese, and the CJK font holds them all (a string
    // with Chinese in it is drawn with it whole).
    std::ifstream in(std::string(ZEVORA_TEST_BUILD_DIR) + "/assets/fonts/glyphs.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    std::u32string cps = CodePoints(text);
    EXPECT_NE(cps.find(U'加'), std::u32string::npos);  // the loading caption is in the list
    for (char32_t cp : cps) {
        // Code points from U+3000 up are asked of the CJK font alone. Those below, such as an
        // ellipsis at U+2026, must be in all three.
        bool chinese = cp >= 0x3000;
        if (!chinese) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(regular, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
            EXPECT_TRUE(TTF_GlyphIsProvided32(bold, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
        }
        EXPECT_TRUE(TTF_GlyphIsProvided32(cjk, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
    }
    TTF_CloseFont(regular);
    TTF_CloseFont(bold);
    TTF_CloseFont(cjk);

    zv::SdlTextRasterizer raster(paths);
    EXPECT_NE(raster.Render("加载中...", {}), nullptr);
    EXPECT_NE(raster.Render("Tap to style!", {}), nullptr);
    EXPECT_FALSE(log.Contains("TEXT:"));
}

TEST(ShippedFonts, AFontMissingFromTheContentFallsBackToTheSystemsWithALogLine) {
    // A default-constructed FontPaths holds the system's fonts, which serve as the expected values
    // for both cases below.
    zv::FontPaths system;
    {
        zv::LogCapture quiet;
        zv::FontPaths paths = zv::FontPaths::InFolder("");
        EXPECT_EQ(paths.regular, system.regular);
        EXPECT_FALSE(quiet.Contains("TEXT:")) << "no content folder given: the system's fonts, quietly";
    }
    zv::LogCapture log;
    zv::FontPaths paths = zv::FontPaths::InFolder("/nonexistent/fonts");
    EXPECT_EQ(paths.regular, system.regular);
    EXPECT_EQ(paths.bold, system.bold);
    EXPECT_EQ(paths.cjk, system.cjk);
    // The whole line is matched, once per font, so both the missing file's path and its
    // replacement must be named correctly.
    for (auto [name, path] :
         {std::pair{"Quicksand-Medium.ttf", system.regular}, std::pair{"Quicksand-Bold.ttf", system.bold},
          std::pair{"WenQuanYiMicroHei.ttf", system.cjk}})
        EXPECT_TRUE(log.Contains(zv::LogLevel::Warning,
                                 std::string("TEXT: the content has no font \"/nonexistent/fonts/") + name +
                                     "\"; using the system's \"" + path + "\""))
            << name;
}

}  // namespace
