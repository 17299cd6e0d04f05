// Which rectangles a frame redraws, and that redrawing only them gives the whole frame.
#include "platform/render/frame_damage.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"

namespace zv {
namespace {

const Vec2 kCanvas{200, 100};
const Vec2 kOutput{400, 200};  // two pixels per canvas unit

void quad(DrawList& list, Rect r, Color c, const std::shared_ptr<Texture>& tex = nullptr) {
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(tex, corners, uvs, c);
}

std::shared_ptr<Texture> checker() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 4;
    t->pixels.resize(64);
    for (size_t i = 0; i < 16; ++i) {
        uint8_t v = ((i / 4 + i % 4) % 2) ? 255 : 40;
        t->pixels[i * 4] = v, t->pixels[i * 4 + 1] = 128, t->pixels[i * 4 + 2] = 255 - v,
                      t->pixels[i * 4 + 3] = 200;
    }
    t->version = 1;
    return t;
}

// A backdrop and three pieces, as a screen draws them.
struct Frame {
    std::shared_ptr<Texture> tex = checker();
    Rect moving{20, 20, 30, 30};
    Color tint{1, 0, 0, 1};
    bool popup = false;
    DrawList list() const {
        DrawList l;
        quad(l, {0, 0, 200, 100}, {0.9f, 0.9f, 1, 1});
        quad(l, moving, tint);
        quad(l, {120, 10, 40, 40}, {1, 1, 1, 0.8f}, tex);
        if (popup) quad(l, {60, 30, 50, 40}, {0, 0, 0, 0.5f});
        quad(l, {150, 60, 30, 30}, {0, 1, 0, 1});
        return l;
    }
};

std::vector<PixelRect> whole(int w, int h) {
    return {PixelRect{0, 0, w, h}};
}

bool covers(const std::vector<PixelRect>& rects, PixelRect r) {
    for (const PixelRect& d : rects)
        if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.w && d.y + d.h >= r.y + r.h) return true;
    return false;
}

long long area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
}

TEST(FrameDamage, DamagesOnlyWhatChangedAndEverythingAtFirstOrAfterAResize) {
    FrameDamage damage;
    Frame f;
    EXPECT_EQ(damage.Compare(f.list(), kCanvas, kOutput), whole(400, 200));
    EXPECT_TRUE(damage.Compare(f.list(), kCanvas, kOutput).empty());  // nothing changed: nothing drawn
    EXPECT_EQ(damage.damagedShare(), 0);

    // A piece moves: its old and its new place (output pixels, y down), nothing else.
    f.moving.x = 30;
    auto moved = damage.Compare(f.list(), kCanvas, kOutput);
    EXPECT_TRUE(covers(moved, {40, 100, 60, 60}));  // was at x 40..100, y 100..160
    EXPECT_TRUE(covers(moved, {60, 100, 60, 60}));
    EXPECT_LT(area(moved), 100 * 80);

    // A colour, a popup inserted among the pieces, a texture's new pixels.
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        PixelRect expected;
    };
    const Case cases[] = {
        {"tint",
         [](Frame& x) {
             x.tint = {0, 0, 1, 1};
         },
         {60, 100, 60, 60}},
        {"popup opens", [](Frame& x) { x.popup = true; }, {120, 60, 100, 80}},
        {"popup closes", [](Frame& x) { x.popup = false; }, {120, 60, 100, 80}},
        {"texture pixels", [](Frame& x) { ++x.tex->version; }, {240, 100, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(f);
        auto rects = damage.Compare(f.list(), kCanvas, kOutput);
        EXPECT_TRUE(covers(rects, c.expected));
        EXPECT_LT(area(rects), c.expected.area() * 2);
    }

    EXPECT_EQ(damage.Compare(f.list(), kCanvas, {300, 150}), whole(300, 150));
    damage.Invalidate();
    EXPECT_EQ(damage.Compare(f.list(), kCanvas, {300, 150}), whole(300, 150));
}

TEST(FrameDamage, TwoOverlappingPiecesThatSwapPlacesAreRedrawn) {
    FrameDamage damage;
    DrawList a, b;
    quad(a, {10, 10, 40, 40}, {1, 0, 0, 1});
    quad(a, {30, 30, 40, 40}, {0, 0, 1, 1});
    quad(b, {30, 30, 40, 40}, {0, 0, 1, 1});
    quad(b, {10, 10, 40, 40}, {1, 0, 0, 1});
    damage.Compare(a, kCanvas, kOutput);
    EXPECT_TRUE(covers(damage.Compare(b, kCanvas, kOutput), {60, 100, 40, 40}));  // their overlap
}

TEST(FrameDamage, ManyScatteredChangesStayAFewRectangles) {
    FrameDamage damage;
    DrawList a, b;
    for (int i = 0; i < 40; ++i) {
        Rect r{static_cast<float>(i % 10) * 20, static_cast<float>(i / 10) * 25, 4, 4};
        quad(a, r, {1, 0, 0, 1});
        quad(b, r, {0, 1, 0, 1});
    }
    damage.Compare(a, kCanvas, kOutput);
    auto rects = damage.Compare(b, kCanvas, kOutput);
    EXPECT_LE(rects.size(), FrameDamage::kMaxRects);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(covers(rects, {(i % 10) * 40, 200 - (i / 10) * 50 - 8, 8, 8})) << i;
}

TEST(FrameDamage, WhatTheBackendDrawsWithAndWhatItHidesCount) {
    FrameDamage damage;
    Frame f;
    DrawList list = f.list();
    DrawState state;
    state.commandKeys.assign(list.commands.size(), 7);
    state.hiddenItems.assign(list.items.size(), 0);
    damage.Compare(list, kCanvas, kOutput, &state);
    EXPECT_TRUE(damage.Compare(list, kCanvas, kOutput, &state).empty());

    // The textured piece's page became drawable (another upload): only that piece again.
    state.commandKeys[list.items[2].command] = 8;
    auto rects = damage.Compare(list, kCanvas, kOutput, &state);
    EXPECT_TRUE(covers(rects, {240, 100, 80, 80}));
    EXPECT_LT(area(rects), 80 * 80 * 2);

    // A piece hidden under a cover changes: nothing to draw.
    state.hiddenItems[1] = 1;
    damage.Compare(list, kCanvas, kOutput, &state);  // the piece went under: its place again
    f.tint = {0, 0, 1, 1};
    DrawList changed = f.list();
    EXPECT_TRUE(damage.Compare(changed, kCanvas, kOutput, &state).empty());
}

// A frame rebuilt in place each time, as the app does (one list, cleared and filled again).
struct Pieces {
    std::shared_ptr<Texture> page = checker();
    Color backdrop{0.9f, 0.9f, 1, 1}, first{1, 0, 0, 1}, last{0, 1, 0, 1};
    float firstUv = 0;
    bool otherDiagonal = false, lead = false;
    void build(DrawList& l) const {
        l.Clear();
        if (lead) quad(l, {60, 30, 50, 40}, {0, 0, 0, 0.5f});
        quad(l, {0, 0, 200, 100}, backdrop);
        Vertex v[4] = {{{20, 20}, first, {firstUv, 1}},
                       {{20, 50}, first, {firstUv, 0}},
                       {{50, 50}, first, {1, 0}},
                       {{50, 20}, first, {1, 1}}};
        static const uint32_t one[6] = {0, 1, 2, 0, 2, 3}, other[6] = {1, 2, 3, 1, 3, 0};
        l.AddTriangles(page, v, 4, otherDiagonal ? other : one, 6);
        quad(l, {120, 10, 40, 40}, {1, 1, 1, 0.8f}, page);
        quad(l, {150, 60, 30, 30}, last);
    }
};

// Output rectangles of the pieces above (two pixels per unit, y down).
constexpr PixelRect kFirst{40, 100, 60, 60}, kMiddle{240, 100, 80, 80}, kLast{300, 20, 60, 60},
    kLead{120, 60, 100, 80};

TEST(FrameDamage, EveryChangeOfAnItemsDrawingIsRedrawnAfterFramesThatChangedNothing) {
    auto samePage = checker();  // another page at the same version
    struct Case {
        const char* what;
        std::function<void(Pieces&)> change;
        std::vector<PixelRect> damaged, untouched;
    };
    const Case cases[] = {
        {"texture coordinates only", [](Pieces& p) { p.firstUv = 0.5f; }, {kFirst}, {kMiddle, kLast}},
        {"the triangles of the same corners", [](Pieces& p) { p.otherDiagonal = true; }, {kFirst}, {kLast}},
        {"another page of the same version",
         [&](Pieces& p) { p.page = samePage; },
         {kFirst, kMiddle},
         {kLast}},
        {"the first and the last piece, not the one between",
         [](Pieces& p) {
             p.first = {0, 0, 1, 1};
             p.last = {1, 1, 0, 1};
         },
         {kFirst, kLast},
         {kMiddle}},
        {"an item drawn before all others",
         [](Pieces& p) { p.lead = true; },
         {kLead},
         {kFirst, kMiddle, kLast}},
        {"the backdrop",
         [](Pieces& p) {
             p.backdrop = {0.8f, 0.9f, 1, 1};
         },
         {{0, 0, 400, 200}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        Pieces p;
        DrawList list;
        for (int frame = 0; frame < 3; ++frame) {  // the last two change nothing
            p.build(list);
            damage.Compare(list, kCanvas, kOutput);
        }
        c.change(p);
        p.build(list);
        const std::vector<PixelRect> rects = damage.Compare(list, kCanvas, kOutput);
        for (const PixelRect& r : c.damaged) EXPECT_TRUE(covers(rects, r)) << r.x << "," << r.y;
        for (const PixelRect& r : c.untouched) EXPECT_FALSE(covers(rects, r)) << r.x << "," << r.y;
        // The renderer clips each item by these bounds: they must be the item's own.
        FrameDamage fresh;
        fresh.Compare(list, kCanvas, kOutput);
        for (size_t i = 0; i < list.items.size(); ++i)
            EXPECT_EQ(damage.itemBounds(i), fresh.itemBounds(i)) << i;
        // And the next frame, the same again, draws nothing.
        EXPECT_TRUE(damage.Compare(list, kCanvas, kOutput).empty());
    }
}

// An opaque picture (a background): every pixel's alpha is 255.
std::shared_ptr<Texture> opaquePicture() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 8;
    t->pixels.resize(256);
    for (size_t i = 0; i < 64; ++i)
        t->pixels[i * 4] = static_cast<uint8_t>(i * 4), t->pixels[i * 4 + 1] = 200,
                      t->pixels[i * 4 + 2] = static_cast<uint8_t>(255 - i * 3), t->pixels[i * 4 + 3] = 255;
    t->opaque = true;
    t->version = 1;
    return t;
}

// A screen as the app draws one: the backdrop gradient, an opaque background over all of
// it, pieces with edges on pixel centres, an opaque panel with a piece under it.
struct Screen {
    Vec2 canvas;
    std::shared_ptr<Texture> background = opaquePicture(), piece = checker();
    float shift = 0;
    bool panel = true;
    DrawList list() const {
        DrawList l;
        const float w = canvas.x, h = canvas.y;
        quad(l, {0, 0, w, h}, {0.3f, 0.6f, 0.2f, 1});
        quad(l, {-w * 0.1f, 0, w * 1.2f, h}, {1, 1, 1, 1}, background);
        quad(l, {w * 0.6f, h * 0.6f, w * 0.1f, h * 0.1f}, {0, 0, 1, 1});  // under the panel
        if (panel) quad(l, {w * 0.5f, h * 0.5f, w * 0.4f, h * 0.4f}, {0.9f, 0.9f, 0.8f, 1});
        quad(l, {10.5f + shift, 20.5f, 30, 17}, {1, 1, 1, 0.7f}, piece);
        quad(l, {w * 0.25f + 0.5f, h * 0.25f - 0.5f, 41, 23}, {1, 0.2f, 0.2f, 1});
        return l;
    }
};

// Draws the screen through the kept frame, changes it, and checks each kept frame against
// the same list drawn whole into the window (Clear + Submit: nothing left out).
void ExpectKeptFramesMatchTheWindow(SdlRenderer& r, Vec2 canvas) {
    const Color clear{0.8f, 0.7f, 0.9f, 1};
    Screen s{canvas};
    auto check = [&](const char* what, float maxShare) {
        SCOPED_TRACE(what);
        DrawList list = s.list();
        r.DrawFrame(list, canvas, clear);
        EXPECT_LE(r.lastRedrawShare(), maxShare);
        auto kept = r.CaptureFrame();
        r.Clear(clear);
        r.Submit(list, canvas);
        auto whole = r.CaptureFrame();
        ASSERT_TRUE(kept && whole);
        size_t differ = 0;
        for (size_t i = 0; i < kept->pixels.size(); ++i) differ += kept->pixels[i] != whole->pixels[i];
        EXPECT_EQ(differ, 0u);
    };
    check("first frame", 1);
    s.shift = 3.25f;
    ++s.piece->version;
    check("a piece moved and its texture changed", 0.5f);
    s.panel = false;
    check("the panel closed over the piece under it", 0.5f);
    DrawList list = s.list();
    r.DrawFrame(list, canvas, clear);
    EXPECT_EQ(r.lastRedrawShare(), 0);  // nothing changed: nothing drawn
}

TEST(RetainedFrame, RedrawingTheDamageGivesTheWholeFrame) {
    auto r = SdlRenderer::CreateSoftware(400, 200);
    ASSERT_TRUE(r);
    ExpectKeptFramesMatchTheWindow(*r, kCanvas);
}

// GL draws into targets the other way up: the kept frame must still match the window's
// rows exactly, edges on pixel centres included.
TEST(RetainedFrame, AGlRendererKeepsTheWindowsRows) {
    PlatformConfig config;
    config.headless = true;
    auto platform = SdlPlatform::Create(config);
    ASSERT_NE(platform, nullptr);
    SdlRenderer& r = platform->sdlRenderer();
    r.SetKeepFrame(true);  // headless frames are otherwise drawn whole
    if (r.name().rfind("opengl", 0) != 0) GTEST_SKIP() << "no GL renderer here: " << r.name();
    ExpectKeptFramesMatchTheWindow(r, r.outputSize());
}

}  // namespace
}  // namespace zv
