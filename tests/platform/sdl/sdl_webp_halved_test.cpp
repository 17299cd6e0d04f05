// Half-size pages decoded by bands come out as the whole decode halved, pixel for pixel, over
// band edges, odd sizes, lossy colour with and without alpha, and lossless pages.
#include "platform/sdl/sdl_webp_halved.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_halve.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

enum class Kind { LossyRgb, LossyAlpha, Lossless };

// Busy colour (the chroma upsampling at band edges has something to get wrong) and an alpha
// with clear, opaque and partial pixels.
std::vector<uint8_t> Pattern(int w, int h, int bpp) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * bpp];
            p[0] = static_cast<uint8_t>(x * 7 + y * 3);
            p[1] = static_cast<uint8_t>((x ^ y) * 5);
            p[2] = static_cast<uint8_t>(y * 11 % 251);
            if (bpp == 4) p[3] = static_cast<uint8_t>((x + y) % 9 < 3 ? 0 : (x + y) % 9 < 6 ? 255 : y * 13);
        }
    return px;
}

std::string WriteWebp(const std::string& path, Kind kind, int w, int h, std::vector<uint8_t>* encoded) {
    const int bpp = kind == Kind::LossyRgb ? 3 : 4;
    const std::vector<uint8_t> px = Pattern(w, h, bpp);
    uint8_t* out = nullptr;
    size_t size = kind == Kind::LossyRgb     ? WebPEncodeRGB(px.data(), w, h, w * 3, 80, &out)
                  : kind == Kind::LossyAlpha ? WebPEncodeRGBA(px.data(), w, h, w * 4, 80, &out)
                                             : WebPEncodeLosslessRGBA(px.data(), w, h, w * 4, &out);
    EXPECT_GT(size, 0u);
    encoded->assign(out, out + size);
    WebPFree(out);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(encoded->data()), size);
    return path;
}

TEST(WebpHalved, BandsComeOutAsTheWholeDecodeHalved) {
    struct Case {
        Kind kind;
        int w, h;
    };
    // 512-row bands: three with an odd last one, a last band of one row, a single band.
    const Case cases[] = {{Kind::LossyRgb, 33, 1101},
                          {Kind::LossyAlpha, 64, 1025},
                          {Kind::Lossless, 40, 530},
                          {Kind::LossyAlpha, 50, 300}};
    zevora::testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.kind)) + "_" + std::to_string(c.h);
        std::vector<uint8_t> encoded;
        const std::string path = WriteWebp(dir.path() + "/" + name + ".webp", c.kind, c.w, c.h, &encoded);
        // The whole decode, as SDL_image makes it, halved.
        const bool rgb = c.kind == Kind::LossyRgb;
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(
            0, c.w, c.h, rgb ? 24 : 32, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(whole);
        const size_t bytes = static_cast<size_t>(whole->pitch) * c.h;
        auto* into = static_cast<uint8_t*>(whole->pixels);
        ASSERT_TRUE(rgb ? WebPDecodeRGBInto(encoded.data(), encoded.size(), into, bytes, whole->pitch)
                        : WebPDecodeRGBAInto(encoded.data(), encoded.size(), into, bytes, whole->pitch))
            << name;
        SDL_Surface* expected = Halve(whole);
        std::string why;
        SDL_Surface* banded = DecodeWebpHalved(path, &why);
        ASSERT_TRUE(expected && banded) << name << " " << why;
        ASSERT_EQ(banded->w, expected->w) << name;
        ASSERT_EQ(banded->h, expected->h) << name;
        ASSERT_EQ(banded->format->format, SDL_PIXELFORMAT_RGBA32) << name;
        int differing = 0;
        for (int y = 0; y < banded->h; ++y)
            differing += std::memcmp(static_cast<uint8_t*>(banded->pixels) + y * banded->pitch,
                                     static_cast<uint8_t*>(expected->pixels) + y * expected->pitch,
                                     static_cast<size_t>(banded->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << name << ": rows differ";
        SDL_FreeSurface(expected);
        SDL_FreeSurface(banded);
    }
}

// What libwebp cannot decode is left to the usual loader, with the reason.
TEST(WebpHalved, RefusesWhatIsNotAStillWebp) {
    zevora::testing::TempDir dir;
    const std::string png = dir.path() + "/page.webp";
    std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    for (const std::string& path : {png, dir.path() + "/missing.webp"}) {
        std::string why;
        EXPECT_EQ(DecodeWebpHalved(path, &why), nullptr) << path;
        EXPECT_EQ(why, "not a still WebP image") << path;
    }
}

}  // namespace
}  // namespace zv
