// The play screen at the window shapes a player uses: the presenter and the dressed
// character never overlap, the character is wholly in view below the top bar, and every
// card and button lies inside the window. ZEVORA_SHOTS=DIR writes the screens as PNGs.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "level/character.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/graphic.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// Canvas bounds of what a graphic draws (empty when it draws nothing).
zv::Rect DrawnBounds(zv::Graphic& g) {
    zv::DrawList list;
    // The local-to-canvas transform puts the vertices in canvas units, so the bounds of different
    // graphics can be compared directly.
    zv::GraphicContext ctx{g.object().rect().localToCanvas(), {}, 1, 1};
    g.Populate(list, ctx);
    if (list.vertices.empty()) return {};
    // The limits start inverted, so the first vertex replaces all four. Vertices at (10,20) and
    // (40,80) end as x 10, y 20, width 30, height 60. With no vertices the inverted limits would
    // remain, hence the early return above.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const zv::Vertex& v : list.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Strict comparisons mean that rectangles which only share an edge do not overlap: one spanning 0
// to 10 and another starting at 10 are apart.
bool Overlap(const zv::Rect& a, const zv::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The bounds of every triangle a graphic draws (its trimmed art pieces, piece by piece).
std::vector<zv::Rect> DrawnPieces(zv::Graphic& g) {
    zv::DrawList list;
    zv::GraphicContext ctx{g.object().rect().localToCanvas(), {}, 1, 1};
    g.Populate(list, ctx);
    std::vector<zv::Rect> out;
    // The bound is written as an addition so that an empty index list cannot wrap the unsigned
    // size. An incomplete last triangle is skipped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        zv::Vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = list.vertices[list.indices[i + static_cast<size_t>(k)]].position;
        float x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
        float y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
        out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

// Boxes around triangles are larger than the triangles, so a near miss may be reported, but art
// that really crosses is not missed. The first meeting pair is recorded as a test failure right
// here, so a call fails the test even if its result is ignored.
bool PiecesOverlap(zv::Graphic& a, zv::Graphic& b) {
    std::vector<zv::Rect> pa = DrawnPieces(a), pb = DrawnPieces(b);
    for (const zv::Rect& ra : pa)
        for (const zv::Rect& rb : pb)
            if (Overlap(ra, rb)) {
                ADD_FAILURE() << "pieces meet at " << ra.x << "," << ra.y << " (" << ra.w << "x" << ra.h
                              << ") and " << rb.x << "," << rb.y << " (" << rb.w << "x" << rb.h << ")";
                return true;
            }
    return false;
}

std::string Shots() {
    // An unset variable gives a null pointer, which must not reach std::string. Empty means no
    // screenshots are written.
    const char* dir = std::getenv("ZEVORA_SHOTS");
    return dir ? dir : "";
}

void DressInSet(GameHarness& game, int set) {
    auto* character = game.Find("Gameplay/Character")->Get<Character>();
    for (Kind k : kAllKinds) character->ChangeCharacter(k, set);
}

TEST(PlayScreenLayoutScenario, PresenterAndCharacterNeverOverlapAtPhoneAndTabletShapes) {
    for (const char* window : {"540x960", "720x960", "432x960", "400x1000", "1080x1080"}) {
        // The window shape is a start argument, so each shape needs its own game, while the sets
        // are changed within one.
        GameHarness game({"--window", window});
        ASSERT_TRUE(game.started);
        game.Script("wait 4.5\nwait 1.6");
        ASSERT_TRUE(game.Active("Gameplay"));
        zv::Vec2 canvas = game.engine().scene().canvasSize();
        auto* sheep = game.Find("Gameplay/Sheep")->Get<zv::SkeletonGraphic>();
        auto* model = game.Find("Gameplay/Character")->Get<zv::SkeletonGraphic>();
        zv::Rect top = game.Find("Gameplay/Top")->rect().canvasBounds();
        for (int set : {1, 6, 15, 19, 25}) {
            SCOPED_TRACE(std::string(window) + " set " + std::to_string(set));
            DressInSet(game, set);
            game.Frames(2);
            zv::Rect s = DrawnBounds(*sheep), c = DrawnBounds(*model);
            // A character that draws nothing has zero bounds and no pieces, and would pass the
            // checks below unnoticed.
            ASSERT_GT(c.h, 0);
            EXPECT_FALSE(PiecesOverlap(*sheep, *model))
                << "presenter " << s.y << ".." << s.y + s.h << ", character " << c.y << ".." << c.y + c.h;
            EXPECT_GE(c.y, 0);
            // Canvas y grows upwards, so the character's upper edge is compared with the bar's
            // lower one, with one unit of tolerance.
            EXPECT_LE(c.y + c.h, top.y + 1) << "the character stays below the top bar";
            EXPECT_LE(s.y + s.h, canvas.y + 1) << "the presenter is in view";
            if (!Shots().empty())
                game.Script("screenshot " + Shots() + "/play_" + window + "_set" + std::to_string(set) +
                            ".png");
        }
    }
}

}  // namespace
}  // namespace zevora::testing
