// Atlas pages as the renderer loads them: decoded on the loader thread, uploaded in slices,
// drawn only once complete, at the size the output needs, and released when unused.
#include "platform/sdl/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// Writes a w x h PNG whose top half is `top` and bottom half `bottom`.
std::string WritePng(const std::string& path, int w, int h, Rgba top, Rgba bottom) {
    Texture t;
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = y < h / 2 ? top : bottom;
            uint8_t* p = &t.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    EXPECT_TRUE(SaveRgbaPng(t, path));
    return path;
}

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }

    std::shared_ptr<Texture> Page(const std::string& file, int w, int h) {
        auto t = std::make_shared<Texture>();
        t->file = file;
        t->width = w;
        t->height = h;
        return t;
    }
    // Draws the texture over the whole output and reads the pixel at (x, y) (y down).
    Rgba Draw(SdlRenderer& r, const std::shared_ptr<Texture>& t, int x, int y) {
        Vec2 out = r.outputSize();
        DrawList list;
        Vec2 corners[4] = {{0, 0}, {0, out.y}, {out.x, out.y}, {out.x, 0}};
        Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        list.AddQuad(t, corners, uvs, Color{1, 1, 1, 1});
        r.Clear(Color{0, 0, 0, 1});
        r.Submit(list, out);
        auto frame = r.CaptureFrame();
        if (!frame) return {};
        const uint8_t* p = &frame->pixels[(static_cast<size_t>(y) * frame->width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Frames until the texture is drawable (the loader thread's decode, then the slices).
    int FramesUntilReady(SdlTextureCache& cache, const std::shared_ptr<Texture>& t, int w, int h) {
        for (int frame = 1; frame < 2000; ++frame) {
            cache.BeginFrame(w, h);
            if (cache.Get(t, false)) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    zevora::testing::TempDir temp;
};

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST_F(TextureCacheTest, AWindowDrawsNothingUntilThePageIsUpThenThePageInSlices) {
    auto r = SdlRenderer::CreateSoftware(720, 960);
    ASSERT_TRUE(r);
    SdlTextureCache& cache = r->textures();
    cache.SetWaitOnUse(false);
    // 256 x 256 RGBA over a budget of 64 kB a frame: four slices.
    cache.SetUploadBudget(64 * 1024);
    auto page = Page(WritePng(temp / "big.png", 256, 256, kRed, kGreen), 256, 256);

    EXPECT_EQ(Draw(*r, page, 10, 10).r, 0) << "not ready: nothing drawn, no placeholder";
    EXPECT_EQ(cache.pendingCount(), 1u);
    uint64_t before = cache.readyGeneration();
    int frames = FramesUntilReady(cache, page, 720, 960);
    ASSERT_GE(frames, 4) << "a page over the budget takes a frame a slice";
    EXPECT_EQ(cache.readyGeneration(), before + 1);
    EXPECT_EQ(cache.pendingCount(), 0u) << "the decoded copy is gone once uploaded";
    EXPECT_EQ(cache.residentBytes(), 256u * 256u * 4u);
    // Every slice landed in its rows.
    Rgba top = Draw(*r, page, 360, 10), bottom = Draw(*r, page, 360, 950);

    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.g, 0);
    EXPECT_EQ(bottom.g, 255);
    EXPECT_EQ(bottom.r, 0);
}

// The art is drawn for the 1080 x 1920 canvas: a window up to 540 x 960 pixels gets the
// page halved, a quarter of the memory, with the same picture.
TEST_F(TextureCacheTest, SmallOutputsDrawTheHalvedPage) {
    auto file = WritePng(temp / "p.png", 64, 64, kRed, kGreen);
    struct Case {
        int w, h;
        size_t bytes;
    };
    for (Case c : {Case{540, 960, 32 * 32 * 4}, Case{480, 854, 32 * 32 * 4}, Case{720, 960, 64 * 64 * 4},
                   Case{1080, 1920, 64 * 64 * 4}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto r = SdlRenderer::CreateSoftware(c.w, c.h);
        ASSERT_TRUE(r);
        auto page = Page(file, 64, 64);
        Rgba top = Draw(*r, page, c.w / 2, c.h / 8);  // a software target waits for its textures
        Rgba bottom = Draw(*r, page, c.w / 2, c.h - c.h / 8);
        EXPECT_EQ(r->textures().residentBytes(), c.bytes);
        EXPECT_EQ(top.r, 255);
        EXPECT_EQ(top.g, 0);
        EXPECT_EQ(bottom.r, 0);
        EXPECT_EQ(bottom.g, 255);
    }
}

// Opaque backgrounds decode as RGB and stay so until their rows go up: the picture must come
// out the same as from RGBA, whole (in slices) and halved.
TEST_F(TextureCacheTest, AnOpaqueRgbImageDrawsTheSameWholeAndHalved) {
    // Top half: one-pixel columns of two colours (halved: their mean); bottom half: one colour.
    const int w = 128, h = 128;
    const Rgba a{10, 120, 230, 255}, b{200, 50, 90, 255}, c{30, 60, 91, 255};
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(rgb);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = y >= h / 2 ? c : (x % 2 ? b : a);
            uint8_t* q = static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch + x * 3;
            q[0] = p.r, q[1] = p.g, q[2] = p.b;
        }
    const std::string file = temp / "opaque.png";
    ASSERT_EQ(IMG_SavePNG(rgb, file.c_str()), 0);
    SDL_FreeSurface(rgb);
    SDL_Surface* check = IMG_Load(file.c_str());
    ASSERT_TRUE(check);
    ASSERT_EQ(check->format->format, SDL_PIXELFORMAT_RGB24) << "the fixture must decode as RGB";
    SDL_FreeSurface(check);

    struct Case {
        int w, h;
        size_t bytes;
        Rgba top;
    };
    const Rgba mean{105, 85, 160, 255};
    for (Case k :
         {Case{720, 960, size_t(w) * h * 4, {}}, Case{540, 960, size_t(w / 2) * (h / 2) * 4, mean}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        auto r = SdlRenderer::CreateSoftware(k.w, k.h);
        ASSERT_TRUE(r);
        // Slices of 40 rows at the texture's four bytes a pixel, the last one short.
        r->textures().SetUploadBudget(size_t(w) * 4 * 40);
        auto page = Page(file, w, h);
        Rgba bottom = Draw(*r, page, k.w / 2, k.h - 10), top = Draw(*r, page, k.w / 2, 10);
        EXPECT_EQ(r->textures().residentBytes(), k.bytes);
        EXPECT_EQ(bottom.r, c.r);
        EXPECT_EQ(bottom.g, c.g);
        EXPECT_EQ(bottom.b, c.b);
        EXPECT_EQ(bottom.a, 255);
        if (k.top.a) {
            EXPECT_EQ(top.r, k.top.r);
            EXPECT_EQ(top.g, k.top.g);
            EXPECT_EQ(top.b, k.top.b);
        }
    }
}

TEST_F(TextureCacheTest, UnusedPagesAreReleasedAndKeptOnesStay) {
    auto r = SdlRenderer::CreateSoftware(720, 960);
    ASSERT_TRUE(r);
    SdlTextureCache& cache = r->textures();
    auto used = Page(WritePng(temp / "a.png", 16, 16, kRed, kRed), 16, 16);
    auto kept = Page(WritePng(temp / "b.png", 16, 16, kBlue, kBlue), 16, 16);
    cache.Prefetch(used, true);
    cache.Prefetch(kept, true, true);
    EXPECT_EQ(cache.residentBytes(), 2u * 16 * 16 * 4);
    for (uint64_t f = 0; f < SdlTextureCache::kEvictAfterFrames + 120; ++f) cache.BeginFrame(720, 960);
    EXPECT_EQ(cache.residentBytes(), 16u * 16 * 4) << "only the kept page is still uploaded";
    // The released one loads again when drawn.
    EXPECT_EQ(Draw(*r, used, 5, 5).r, 255);
}

// A screen asks for all its pages at once; the loader decodes only a few frames' uploads
// ahead, so they never all sit decoded in memory beside their uploads.
TEST_F(TextureCacheTest, TheLoaderDecodesOnlyAFewUploadsAheadAndAWaitedPageStillComes) {
    auto r = SdlRenderer::CreateSoftware(720, 960);
    ASSERT_TRUE(r);
    SdlTextureCache& cache = r->textures();
    cache.SetWaitOnUse(false);
    const size_t pageBytes = 512u * 512u * 4u;
    const size_t pages = 2 * SdlTextureCache::kDecodedBytesAhead / pageBytes + 2;
    std::vector<std::shared_ptr<Texture>> queued;
    for (size_t i = 0; i < pages; ++i) {
        queued.push_back(
            Page(WritePng(temp / ("p" + std::to_string(i) + ".png"), 512, 512, kRed, kBlue), 512, 512));
        cache.Prefetch(queued.back(), false);
    }
    // No frame uploads anything: the loader stops once it is that far ahead.
    for (int i = 0; i < 500 && cache.decodedBytes() < SdlTextureCache::kDecodedBytesAhead; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(cache.decodedBytes(), SdlTextureCache::kDecodedBytesAhead);
    EXPECT_LT(cache.decodedBytes(), SdlTextureCache::kDecodedBytesAhead + pageBytes);

    // A page needed now is decoded past the limit, ahead of the queue.
    auto needed = queued.back();
    cache.Prefetch(needed, true);
    EXPECT_EQ(Draw(*r, needed, 360, 10).r, 255);

    // Frames upload the rest, and the loader follows until every page is up.
    for (auto& page : queued) EXPECT_GT(FramesUntilReady(cache, page, 720, 960), 0);
    EXPECT_EQ(cache.decodedBytes(), 0u);
    EXPECT_EQ(cache.residentBytes(), pages * pageBytes);
}

TEST_F(TextureCacheTest, AnUnreadablePageIsLoggedOnceAndSkipped) {
    auto r = SdlRenderer::CreateSoftware(720, 960);
    ASSERT_TRUE(r);
    auto missing = Page(temp / "missing.png", 16, 16);
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Draw(*r, missing, 5, 5).r, 0);
    EXPECT_EQ(
        log.Count("RENDER: failed to load texture \"" + missing->file + "\": Couldn't open " + missing->file),
        1);
    EXPECT_EQ(r->textures().pendingCount(), 0u);
}

}  // namespace
}  // namespace zv
