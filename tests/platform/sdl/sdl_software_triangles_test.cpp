// Large textured triangles through SDL's software renderer (a machine without GL): SDL 2.26
// multiplies a texel coordinate by the triangle's doubled fixed-point area in 32 bits, so a
// big picture drawn over much of a window read texels from far outside it (wrong colours, or
// a crash in SDL_RenderPresent). The renderer splits such triangles first.
#include "platform/sdl/sdl_software_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/log/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace zv {
namespace {

struct Rgba {
    uint8_t r, g, b, a;
};
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A w x h texture (rows from the top) whose part between uvMin and uvMax has four quarters:
// red (top left), green (top right), blue (bottom left) and white (bottom right); grey
// elsewhere.
std::shared_ptr<Texture> Quarters(int w, int h, Vec2 uvMin, Vec2 uvMax) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float mu = (uvMin.x + uvMax.x) / 2, mv = (uvMin.y + uvMax.y) / 2;
            Rgba c = v < mv ? (u < mu ? kRed : kGreen) : (u < mu ? kBlue : kWhite);
            if (u < uvMin.x || u > uvMax.x || v < uvMin.y || v > uvMax.y) c = {128, 128, 128, 255};
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    t->version = 1;
    return t;
}

struct Case {
    const char* name;
    int outW, outH;  // the window's pixels
    int texW, texH;
    Vec2 uvMin, uvMax;  // the part of the texture drawn over the whole output
    float turnDegrees;  // about the centre; 0 with a tint still takes SDL's triangle path
    // Untinted, corners in the order SDL takes for a rectangle (drawn by SDL_RenderCopy, at
    // any size): passed on as it is.
    bool sdlRectangle = false;
};

class SoftwareTrianglesTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
};

// Drawn slightly tinted at the bottom (so SDL cannot take its rectangle path) or turned, the
// picture must land where it belongs: each quarter's colour at the middle of its quarter.
TEST_P(SoftwareTrianglesTest, BigPicturesOverTheWindowShowTheirOwnTexels) {
    const Case& c = GetParam();
    auto r = SdlRenderer::CreateSoftware(c.outW, c.outH);
    ASSERT_TRUE(r);
    auto tex = Quarters(c.texW, c.texH, c.uvMin, c.uvMax);
    const float w = static_cast<float>(c.outW), h = static_cast<float>(c.outH);
    // Canvas units are the output's pixels here; canvas y runs up.
    Vec2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    // Turned pictures are grown a little, so they still cover the samples.
    const float a = c.turnDegrees * 3.14159265f / 180.f, grow = c.turnDegrees != 0 ? 1.05f : 1.f;
    for (Vec2& p : corners) {
        const float x = p.x - w / 2, y = p.y - h / 2;
        p = {w / 2 + grow * (x * std::cos(a) - y * std::sin(a)),
             h / 2 + grow * (x * std::sin(a) + y * std::cos(a))};
    }
    Vertex v[4];
    const Vec2 uvs[4] = {
        {c.uvMin.x, c.uvMax.y}, {c.uvMin.x, c.uvMin.y}, {c.uvMax.x, c.uvMin.y}, {c.uvMax.x, c.uvMax.y}};
    const Color tint{1, 1, 1, 1}, darker{0.97f, 0.97f, 0.97f, 1};
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], (i == 0 || i == 3) && !c.sdlRectangle ? darker : tint, uvs[i]};
    const uint32_t drawListOrder[6] = {0, 1, 2, 0, 2, 3}, rectangleOrder[6] = {1, 0, 3, 1, 3, 2};
    const uint32_t* idx = c.sdlRectangle ? rectangleOrder : drawListOrder;
    DrawList list;
    list.AddTriangles(tex, v, 4, idx, 6);

    r->Clear(Color{0, 0, 0, 1});
    r->Submit(list, {w, h});
    r->Present();
    auto frame = r->CaptureFrame();
    ASSERT_TRUE(frame);
    struct Sample {
        float fx, fy;  // of the output, from the top left
        Rgba want;
    };
    for (Sample s : {Sample{0.25f, 0.25f, kRed}, Sample{0.75f, 0.25f, kGreen}, Sample{0.25f, 0.75f, kBlue},
                     Sample{0.75f, 0.75f, kWhite}}) {
        const int x = static_cast<int>(s.fx * w), y = static_cast<int>(s.fy * h);
        const uint8_t* p = &frame->pixels[(static_cast<size_t>(y) * frame->width + x) * 4];
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(p[0], s.want.r, 12);
        EXPECT_NEAR(p[1], s.want.g, 12);
        EXPECT_NEAR(p[2], s.want.b, 12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareTrianglesTest,
    ::testing::Values(
        // A full-size background in a window of the canvas's own size.
        Case{"BackgroundInAFullSizeWindow", 1080, 1920, 1080, 1920, {0, 0}, {1, 1}, 0},
        // The same background in a default 540 x 960 window before its half-size copy is up.
        Case{"FullSizeBackgroundInASmallWindow", 540, 960, 1080, 1920, {0, 0}, {1, 1}, 0},
        Case{"TurnedBackground", 540, 960, 1080, 1920, {0, 0}, {1, 1}, 3},
        // A small sprite from the far corner of an atlas page, drawn big.
        Case{"SpriteFromAPageCorner", 540, 960, 2048, 2048, {0.875f, 0.875f}, {1, 1}, 0},
        // Small enough for SDL as it is: drawn unchanged.
        Case{"HalfSizeBackground", 540, 960, 540, 960, {0, 0}, {1, 1}, 0},
        Case{"PlainRectangle", 540, 960, 1080, 1920, {0, 0}, {1, 1}, 0, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The pieces of a cut draw meet edge to edge: half-transparent white over black comes out
// the same grey everywhere, with no pixel left out (a seam) or blended twice (an overlap).
TEST(SoftwareTrianglesCut, PiecesLeaveNoSeamAndNoOverlap) {
    Log::SetEchoToStderr(false);
    auto r = SdlRenderer::CreateSoftware(540, 960);
    ASSERT_TRUE(r);
    auto tex = std::make_shared<Texture>();
    tex->width = 1080;
    tex->height = 1920;
    tex->pixels.assign(static_cast<size_t>(tex->width) * tex->height * 4, 255);
    tex->version = 1;
    // A 9-slice-like strip of quads sharing edges, tinted so none is a plain rectangle.
    DrawList list;
    for (int col = 0; col < 3; ++col) {
        const float x0 = 180.f * col, x1 = x0 + 180.f, u0 = col / 3.f, u1 = (col + 1) / 3.f;
        Vec2 corners[4] = {{x0, 0}, {x0, 960}, {x1, 960}, {x1, 0}};
        Vertex v[4];
        const Vec2 uvs[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], Color{1, 1, 1, i % 2 ? 0.5f : 0.502f}, uvs[i]};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(tex, v, 4, idx, 6);
    }
    // The renderer's pixel layout (y down), to ask whether the fixture needs cutting at all.
    std::vector<float> xy, uv;
    std::vector<uint8_t> colors;
    for (const Vertex& v : list.vertices) {
        xy.insert(xy.end(), {v.position.x, 960 - v.position.y});
        uv.insert(uv.end(), {v.uv.x, v.uv.y});
        colors.insert(colors.end(), {255, 255, 255, static_cast<uint8_t>(std::lround(v.color.a * 255))});
    }
    ASSERT_GT(detail::SoftwareSplitsNeeded(xy.data(), uv.data(), colors.data(), list.indices.data(),
                                           list.indices.size(), tex->width, tex->height),
              0);
    r->Clear(Color{0, 0, 0, 1});
    r->Submit(list, {540, 960});
    auto frame = r->CaptureFrame();
    ASSERT_TRUE(frame);
    int off = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const uint8_t g = frame->pixels[(static_cast<size_t>(y) * 540 + x) * 4];
            if (g < 120 || g > 136) {
                if (off < 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(g);
                ++off;
            }
        }
    EXPECT_EQ(off, 0);
}

// How often a draw is quartered: never for what SDL draws right (small enough, or a plain
// upright quad it takes for a rectangle), as often as its worst triangle needs, and not at all
// (left out) for triangles far bigger than any window.
TEST(SoftwareTrianglesCut, SplitsFollowTheWorstTriangle) {
    // A quad's corners in pixels: lower left, upper left, upper right, lower right.
    const uint32_t kDrawListOrder[6] = {0, 1, 2, 0, 2, 3};
    // SDL looks for a rectangle only when the second triangle starts at the top left corner
    // and names the bottom right one next.
    const uint32_t kRectangleOrder[6] = {1, 0, 3, 1, 3, 2};
    struct Row {
        const char* what;
        float size;  // a quad of size x size pixels
        float uvMax;
        int tex;
        bool tinted;  // one corner a shade darker
        const uint32_t* idx;
        int want;
    };
    for (const Row& row : {
             Row{"a small sprite of a page", 200, 0.1f, 2048, true, kDrawListOrder, 0},
             Row{"a 540 px picture at 540 px", 540, 1, 540, true, kDrawListOrder, 0},
             Row{"a 1080 px picture at 540 px", 540, 1, 1080, true, kDrawListOrder, 1},
             Row{"the same, plain (SDL still draws our corner order as triangles)", 540, 1, 1080, false,
                 kDrawListOrder, 1},
             Row{"the same, plain, in the order SDL draws as a rectangle", 540, 1, 1080, false,
                 kRectangleOrder, 0},
             Row{"the same, tinted, in that order", 540, 1, 1080, true, kRectangleOrder, 1},
             Row{"a 4096 px page at 1920 px", 1920, 1, 4096, true, kDrawListOrder, 3},
             Row{"far bigger than any window", 60000, 1, 4096, true, kDrawListOrder, -1},
         }) {
        const float z = row.size, t = row.uvMax;
        const float xy[8] = {0, z, 0, 0, z, 0, z, z};
        const float uv[8] = {0, t, 0, 0, t, 0, t, t};
        uint8_t colors[16];
        std::fill(std::begin(colors), std::end(colors), uint8_t{255});
        if (row.tinted) colors[0] = 250;
        EXPECT_EQ(detail::SoftwareSplitsNeeded(xy, uv, colors, row.idx, 6, row.tex, row.tex), row.want)
            << row.what;
    }
}

// Cutting leaves nothing SDL would still get wrong, keeps a rectangle SDL recognises as it was
// (its four corners shared, first in the draw as before) and keeps the draw's colours.
TEST(SoftwareTrianglesCut, ACutDrawIsSafeAndKeepsItsRectangles) {
    // A plain quad in the order SDL takes for a rectangle, then a tinted one beside it:
    // corners 0-3 and 4-7 as lower left, upper left, upper right, lower right.
    const float xy[16] = {0, 960, 0, 0, 270, 0, 270, 960, 270, 960, 270, 0, 540, 0, 540, 960};
    const float uv[16] = {0, 1, 0, 0, 0.5f, 0, 0.5f, 1, 0.5f, 1, 0.5f, 0, 1, 0, 1, 1};
    uint8_t colors[32];
    std::fill(std::begin(colors), std::end(colors), uint8_t{255});
    colors[16] = 200;  // corner 4 redder than the rest
    const uint32_t idx[12] = {1, 0, 3, 1, 3, 2, 4, 5, 6, 4, 6, 7};
    const int splits = detail::SoftwareSplitsNeeded(xy, uv, colors, idx, 12, 1080, 4096);
    ASSERT_GT(splits, 0);

    detail::SoftwareGeometry cut;
    detail::SplitTriangles(xy, uv, colors, idx, 12, splits, cut);
    const size_t pieces = size_t{1} << (2 * splits);
    ASSERT_EQ(cut.indices.size(), 6 + 2 * 3 * pieces);
    EXPECT_EQ(cut.xy.size(), 2 * (4 + 2 * 3 * pieces));
    EXPECT_EQ(detail::SoftwareSplitsNeeded(cut.xy.data(), cut.uv.data(), cut.colors.data(),
                                           cut.indices.data(), cut.indices.size(), 1080, 4096),
              0)
        << "every piece fits";
    // The rectangle: the same six corners, sharing indices as the original did.
    for (int i = 0; i < 6; ++i) {
        const uint32_t k = cut.indices[i];
        EXPECT_EQ(cut.xy[2 * k], xy[2 * idx[i]]);
        EXPECT_EQ(cut.xy[2 * k + 1], xy[2 * idx[i] + 1]);
    }
    EXPECT_EQ(cut.indices[0], cut.indices[3]);
    EXPECT_EQ(cut.indices[2], cut.indices[4]);
    // The pieces' colours lie between the corners' (red 200..255, the rest 255).
    for (size_t v = 4; v < cut.xy.size() / 2; ++v) {
        EXPECT_GE(cut.colors[4 * v], 200);
        EXPECT_EQ(cut.colors[4 * v + 1], 255);
    }
}

}  // namespace
}  // namespace zv
