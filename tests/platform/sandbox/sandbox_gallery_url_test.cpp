/*
 * Follows a photo from pixels to the gallery: EncodePng turns the textures made by Checker into
 * bytes, which the sandbox gallery writes below a scratch directory and the fake gallery notes in
 * its state. Save callbacks arrive when the engine steps, so the tests collect answers and compare
 * them after Step. Two table tests stand apart and need neither files nor an engine: one derives
 * the pictures folder from text, the other decides which URLs may be opened.
 */
#include <gtest/gtest.h>

#include "platform/image/png_encoder.h"
#include "platform/log/log.h"
#include "platform/resources/sprite.h"
#include "platform/sandbox/sandbox_gallery.h"
#include "platform/sdk/fakes/fake_gallery.h"
#include "platform/sdk/url_opener.h"
#include "platform/sdl/sdl_renderer.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

// Red and alpha follow x, green follows y and blue alternates, so swapped axes or channels show
// up. Pixel (1, 2) is 40, 120, 255, 201. Red wraps from x = 7 and green from y = 5; the sizes used
// here stay below that.
Texture Checker(int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.pixels.insert(t.pixels.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t((x + y) & 1 ? 255 : 0),
                                             uint8_t(200 + x)});
    return t;
}

TEST(PngEncoderTest, EncodedPixelsReadBackExactly) {
    sdktest::ScratchDir dir;
    Texture t = Checker(5, 3);
    std::vector<uint8_t> png = EncodePng(t);
    // A PNG signature alone takes 8 bytes, so more than that must be there.
    ASSERT_GT(png.size(), 8u);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // LoadRgbaPng opens the file.
    std::ofstream(dir / "c.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto back = LoadRgbaPng(dir / "c.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, t.pixels);

    // 5 x 3 pixels need 60 bytes and this copy has 59. A size that does not match the dimensions
    // gives an empty result, as does a texture with no pixels.
    Texture wrong = t;
    wrong.pixels.pop_back();
    EXPECT_TRUE(EncodePng(wrong).empty());
    EXPECT_TRUE(EncodePng(Texture{}).empty());
}

TEST(PicturesDirectoryTest, FollowsTheUserDirsFileElseHomePictures) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A trailing slash is trimmed. "$HOME/" would name the home folder itself and "relative" is
    // not absolute, so both fall back to Pictures, like a file without the entry.
    for (Case c :
         {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
          Case{"# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\nXDG_PICTURES_DIR=\"/data/pics/\"\n", "/data/pics"},
          Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/p/Pictures"},
          Case{"XDG_PICTURES_DIR=\"relative\"\n", "/home/p/Pictures"}, Case{"", "/home/p/Pictures"}})
        EXPECT_EQ(PicturesDirectory(c.text, "/home/p"), c.expected) << c.text;
}

TEST(SandboxGalleryTest, SavesIntoTheAlbumAndNeverOverwrites) {
    sdktest::ScratchDir dir;
    ManualClock clock;
    Engine engine{clock};
    LogCapture log;
    SandboxGallery gallery(dir.path());
    std::vector<uint8_t> png = EncodePng(Checker(4, 4));
    std::vector<std::pair<bool, std::string>> answers;
    // Captures `answers` by reference and is called from a later Step, so the vector has to
    // outlive the pending saves.
    auto done = [&](bool ok, const std::string& path) { answers.push_back({ok, path}); };

    EXPECT_FALSE(gallery.Exists("Zevora", "Zevora_0.png"));
    gallery.SaveImage(png, "Zevora", "Zevora_0.png", done);
    EXPECT_TRUE(answers.empty());  // the answer comes on a later frame
    engine.Step(1.0 / 60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(true, dir / "Zevora/Zevora_0.png"));
    EXPECT_TRUE(gallery.Exists("Zevora", "Zevora_0.png"));
    EXPECT_EQ(sdktest::ReadFile(dir / "Zevora/Zevora_0.png").size(), png.size());

    // An existing photo stays as it was; names that leave the album are refused.
    gallery.SaveImage({1, 2, 3}, "Zevora", "Zevora_0.png", done);
    gallery.SaveImage(png, "Zevora", "../escape.png", done);
    gallery.SaveImage(png, "..", "x.png", done);
    engine.Step(1.0 / 60);
    ASSERT_EQ(answers.size(), 4u);
    // A refused save still answers, on the next step, with false and an empty path.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(answers[i], std::make_pair(false, std::string())) << i;
    EXPECT_EQ(sdktest::ReadFile(dir / "Zevora/Zevora_0.png").size(), png.size());
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.png"));
    // Counts the directory entries; the {} is the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Zevora"), {}),
              1);  // no temporary left
}

TEST(FakeGalleryTest, ScriptedFailureAndExistingFiles) {
    ManualClock clock;
    Engine engine{clock};
    FakeGallery gallery;
    std::string error;
    ASSERT_TRUE(gallery.Command({"fake", "gallery", "exists", "Zevora_3.png"}, &error));
    EXPECT_TRUE(gallery.Exists("Zevora", "Zevora_3.png"));
    std::vector<bool> answers;
    gallery.SaveImage(EncodePng(Checker(2, 2)), "Zevora", "Zevora_3.png",
                      [&](bool ok, auto&) { answers.push_back(ok); });
    // The mode is switched between saves and one Step follows them all. The expected false, false,
    // true therefore shows that each outcome is settled when SaveImage is called, not when it is
    // answered.
    ASSERT_TRUE(gallery.Command({"fail"}, &error));
    gallery.SaveImage(EncodePng(Checker(2, 2)), "Zevora", "Zevora_4.png",
                      [&](bool ok, auto&) { answers.push_back(ok); });
    ASSERT_TRUE(gallery.Command({"succeed"}, &error));
    gallery.SaveImage(EncodePng(Checker(2, 2)), "Zevora", "Zevora_4.png",
                      [&](bool ok, auto&) { answers.push_back(ok); });
    engine.Step(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    // Refused saves are not listed, so the first entry is the third call. The failed attempt did
    // not use up the name Zevora_4.png.
    EXPECT_EQ(gallery.State()["saved"][0]["file"], "Zevora_4.png");
    EXPECT_EQ(gallery.State()["saved"][0]["png"], true);
    EXPECT_FALSE(gallery.Command({"explode"}, &error));
}

TEST(UrlOpenerTest, OnlyWebPagesWithoutSpacesAreOpenable) {
    for (const char* ok :
         {"https://play.example.com/store/apps/details?id=com.zevora.dressup", "http://a.b/c"})
        EXPECT_TRUE(IsOpenableUrl(ok)) << ok;
    for (const char* bad : {"market://details?id=x", "file:///etc/passwd", "https://", "https:///x",
                            "https://a b", "https://a\n--x", "-https://a", "javascript:alert(1)", ""})
        EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
}

}  // namespace
}  // namespace zv
