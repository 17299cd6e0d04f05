// Which items an opaque rectangle drawn later hides.
#include "platform/render/occlusion.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const Vec2 kCanvas{200, 100};
const Vec2 kOutput{400, 200};  // two pixels per canvas unit

// Canvas y points up, so the corners run bottom left, top left, top right, bottom right, and v is
// 1 at the bottom. Output rows count down from the top: canvas y 90 is row 200 - 180 = 20.
void quad(DrawList& list, Rect r, Color c, const std::shared_ptr<Texture>& tex = nullptr) {
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(tex, corners, uvs, c);
}

// A new finder per call, so no result of an earlier list can leak in. The callback gives the same
// answer whichever index it is asked about.
std::vector<uint8_t> hiddenOf(const DrawList& list, bool vouch = true) {
    Occlusion o;
    o.Find(list, kCanvas, kOutput, [&](size_t) { return vouch; });
    return o.hidden();
}

TEST(Occlusion, AnOpaqueBackgroundHidesWhatLiesWhollyUnderIt) {
    const Color opaque{1, 1, 1, 1};
    struct Case {
        const char* what;
        Rect cover;
        Color coverColour;
        Rect under;
        bool vouched;
        bool hidden;
    };
    // Canvas units double into pixels. The edge at 20.25 falls on 40.5, a pixel centre, and there
    // even a piece that shares the edge must stay. The piece reaching out ends at x 140, past the
    // panel's 120. The smallest cover is 16 x 16 pixels and hides nothing, though the piece lies
    // inside it.
    const Case cases[] = {
        {"the whole output, a gradient under it", {0, 0, 200, 100}, opaque, {0, 0, 200, 100}, true, true},
        {"cropped past the output's edges", {-50, -10, 300, 120}, opaque, {0, 0, 200, 100}, true, true},
        {"a piece well inside a panel", {20, 20, 100, 60}, opaque, {40, 30, 20, 20}, true, true},
        {"a piece up to the panel's edge", {20, 20, 100, 60}, opaque, {20, 30, 20, 20}, true, true},
        {"an edge on pixel centres", {20.25f, 20, 100, 60}, opaque, {20.25f, 30, 20, 20}, true, false},
        {"a piece reaching out of the panel", {20, 20, 100, 60}, opaque, {100, 30, 40, 20}, true, false},
        {"a see-through cover", {0, 0, 200, 100}, {1, 1, 1, 0.99f}, {10, 10, 20, 20}, true, false},
        {"a texture with transparent pixels", {0, 0, 200, 100}, opaque, {10, 10, 20, 20}, false, false},
        {"a cover too small to bother", {10, 10, 8, 8}, opaque, {12, 12, 2, 2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        quad(list, c.under, {0.2f, 0.4f, 0.6f, 1});
        quad(list, c.cover, c.coverColour);
        quad(list, {150, 70, 10, 10}, {1, 0, 0, 0.5f});  // drawn after: never hidden
        EXPECT_EQ(hiddenOf(list, c.vouched), (std::vector<uint8_t>{c.hidden, 0, 0}));
    }
}

// Neither cover is enough alone: the background paints output rows 0 to 170 and the banner rows
// 170 to 200. The backdrop is hidden only if the two are taken together.
TEST(Occlusion, CoversSideBySideHideTogether) {
    DrawList list;
    quad(list, {0, 0, 200, 100}, {0.2f, 0.4f, 0.6f, 1});  // the backdrop
    quad(list, {-10, 15, 220, 85}, {1, 1, 1, 1});         // the background, above the banner
    quad(list, {0, 0, 200, 15}, {0, 0, 0, 1});            // the banner
    EXPECT_EQ(hiddenOf(list), (std::vector<uint8_t>{1, 0, 0}));
    // The clear under them need not be drawn either: output pixels, y down.
    Occlusion o;
    o.Find(list, kCanvas, kOutput, [](size_t) { return true; });
    EXPECT_TRUE(o.Paints(0, 0, 400, 200));
    // Rows 150 to 190, so the answer has to be joined from both covers at row 170.
    EXPECT_TRUE(o.Paints(10, 150, 50, 40));  // across the seam
    DrawList gap;
    quad(gap, {0, 0, 200, 100}, {0.2f, 0.4f, 0.6f, 1});
    // Starting at 16 instead of 15 ends the background at row 168, which leaves rows 168 and 169
    // to the backdrop.
    quad(gap, {-10, 16, 220, 84}, {1, 1, 1, 1});
    quad(gap, {0, 0, 200, 15}, {0, 0, 0, 1});
    EXPECT_EQ(hiddenOf(gap)[0], 0);  // a row of it shows between them
    DrawList gapOnly;                // without the backdrop, which paints the gap itself
    quad(gapOnly, {-10, 16, 220, 84}, {1, 1, 1, 1});
    quad(gapOnly, {0, 0, 200, 15}, {0, 0, 0, 1});
    // The same finder is used again, so the answers below also show that the covers of the first
    // list are gone. Rows 150 to 190 include the gap; rows 10 to 50 lie wholly in the background.
    o.Find(gapOnly, kCanvas, kOutput, [](size_t) { return true; });
    EXPECT_FALSE(o.Paints(10, 150, 50, 40));
    EXPECT_TRUE(o.Paints(10, 10, 50, 40));
}

// A backdrop showing only in a strip is clipped to the strip (output pixels, y down), grown
// to whole pixels; one that shows too much, or not at all, is left as it is.
TEST(Occlusion, AMostlyCoveredItemIsClippedToWhatShowsOfIt) {
    struct Case {
        const char* what;
        Rect cover;
        PixelRect shows;
    };
    // A cover 90 high leaves rows 0 to 20. At 90.2 its top edge is at row 19.6, and the strip is
    // rounded outwards to 20 so that no partly shown row is lost. A sliver of 4 units covers 8 of
    // 200 rows and gives no clip. An empty box means no clip, for an item shown whole and for a
    // hidden one alike; hidden() tells those apart.
    const Case cases[] = {
        {"a strip along the top", {0, 0, 200, 90}, {0, 0, 400, 20}},
        {"a strip on a fraction of a pixel", {0, 0, 200, 90.2f}, {0, 0, 400, 20}},
        {"a strip on the left", {30, 0, 170, 100}, {0, 0, 60, 200}},
        {"a ring round a panel: its box is the whole", {10, 10, 180, 80}, {}},
        {"the bottom fifth covered", {0, 0, 200, 20}, {0, 0, 400, 160}},
        {"too thin a sliver covered to pay", {0, 0, 200, 4}, {}},
        {"all of it hidden", {0, 0, 200, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        quad(list, {0, 0, 200, 100}, {0.2f, 0.4f, 0.6f, 1});
        quad(list, c.cover, {1, 1, 1, 1});
        Occlusion o;
        o.Find(list, kCanvas, kOutput, [](size_t) { return true; });
        EXPECT_EQ(o.visibleBoxes()[0], c.shows);
        EXPECT_EQ(o.visibleBoxes()[1], PixelRect{});  // nothing is drawn over the cover
    }
}

// Bounds alone are not enough to make a cover: the indices must fill the rectangle. With 0,1,2 and
// 0,1,3 both triangles lean on the left edge, and a point such as (190, 50) stays bare although
// the bounds are the full canvas.
TEST(Occlusion, OnlyARectangleFilledByItsTwoTrianglesCovers) {
    const Vertex v[4] = {{{0, 0}, {1, 1, 1, 1}, {}},
                         {{0, 100}, {1, 1, 1, 1}, {}},
                         {{200, 100}, {1, 1, 1, 1}, {}},
                         {{200, 0}, {1, 1, 1, 1}, {}}};
    // One corner moved in by 10 units: the bounds are still 200 x 100, but the right side is no
    // longer upright.
    const Vertex slanted[4] = {v[0], v[1], {{190, 100}, {1, 1, 1, 1}, {}}, v[3]};
    struct Case {
        const char* what;
        const Vertex* vertices;
        uint32_t idx[6];
        bool covers;
    };
    const Case cases[] = {
        {"diagonal 0-2", v, {0, 1, 2, 0, 2, 3}, true},
        {"diagonal 1-3", v, {0, 1, 3, 1, 2, 3}, true},
        {"two triangles over one half", v, {0, 1, 2, 0, 1, 3}, false},
        {"one triangle twice", v, {0, 1, 2, 0, 1, 2}, false},
        {"not a rectangle", slanted, {0, 1, 2, 0, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        // Well inside the shape's bounds, so the result depends on whether the shape counts as a
        // cover.
        quad(list, {50, 25, 100, 50}, {0, 0, 0, 1});
        list.AddTriangles(nullptr, c.vertices, 4, c.idx, 6);
        EXPECT_EQ(hiddenOf(list)[0], c.covers ? 1 : 0);
    }
}

// One finder kept frame after frame, as the renderer keeps it: what a change of the frame
// shows again must not stay hidden.
TEST(Occlusion, AFrameThatChangesFindsAgainWhatItHides) {
    struct Scene {
        Rect cover{0, 0, 200, 90}, piece{40, 30, 20, 20};
        Color coverColour{1, 1, 1, 1};
        bool vouched = true, later = false;
        void build(DrawList& l) const {
            l.Clear();
            quad(l, {0, 0, 200, 100}, {0.2f, 0.4f, 0.6f, 1});  // shows in a strip above the cover
            quad(l, piece, {1, 0, 0, 1});
            quad(l, cover, coverColour);
            if (later) quad(l, {0, 0, 200, 100}, {0, 0, 0, 1});
        }
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Vec2 output;
    };
    // At the start the piece (x 40..60, y 30..50) is under the cover. Moved to y 85 it passes the
    // cover's top at 90, and a cover starting at x 50 leaves its left half bare. At 300 x 150 the
    // scale is 1.5, so the strip above the cover is 15 rows high and a box kept from the old size
    // would be wrong.
    const Case cases[] = {
        {"nothing", [](Scene&) {}, kOutput},
        {"the piece moves out from under the cover", [](Scene& s) { s.piece.y = 85; }, kOutput},
        {"the cover moves", [](Scene& s) { s.cover.x = 50; }, kOutput},
        {"the cover turns see-through", [](Scene& s) { s.coverColour.a = 0.5f; }, kOutput},
        {"the cover's page is no longer drawable", [](Scene& s) { s.vouched = false; }, kOutput},
        {"a cover over everything follows", [](Scene& s) { s.later = true; }, kOutput},
        {"the output's size", [](Scene&) {}, {300, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        DrawList list;
        Occlusion kept;
        // Two equal frames first, so the kept finder goes into the change with results from a
        // frame that repeated the one before.
        for (int frame = 0; frame < 2; ++frame) {
            scene.build(list);
            kept.Find(list, kCanvas, kOutput, [&](size_t) { return scene.vouched; });
        }
        c.change(scene);
        scene.build(list);
        auto vouch = [&](size_t) { return scene.vouched; };
        kept.Find(list, kCanvas, c.output, vouch);
        // A finder with no past gives the expected answer, so the cases need no results written
        // out.
        Occlusion fresh;
        fresh.Find(list, kCanvas, c.output, vouch);
        EXPECT_EQ(kept.hidden(), fresh.hidden());
        EXPECT_EQ(kept.visibleBoxes(), fresh.visibleBoxes());
        // At the first output size this square takes in the strip (rows 0 to 20) and the top of
        // the cover (rows 20 to 40).
        EXPECT_EQ(kept.Paints(0, 0, 40, 40), fresh.Paints(0, 0, 40, 40));
    }
}

}  // namespace
}  // namespace zv
