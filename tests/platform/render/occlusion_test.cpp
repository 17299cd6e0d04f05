// Which items an opaque rectangle drawn later hides.
#include "platform/render/occlusion.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const Vec2 kCanvas{200, 100};
const Vec2 kOutput{400, 200};  // two pixels per canvas unit

void quad(DrawList& list, Rect r, Color c, const std::shared_ptr<Texture>& tex = nullptr) {
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(tex, corners, uvs, c);
}

std::vector<uint8_t> hiddenOf(const DrawList& list, bool vouch = true) {
    std::vector<uint8_t> hidden;
    FindHiddenItems(
        list, kCanvas, kOutput, [&](size_t) { return vouch; }, hidden);
    return hidden;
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
    const Case cases[] = {
        {"the whole output, a gradient under it", {0, 0, 200, 100}, opaque, {0, 0, 200, 100}, true, true},
        {"cropped past the output's edges", {-50, -10, 300, 120}, opaque, {0, 0, 200, 100}, true, true},
        {"a piece well inside a panel", {20, 20, 100, 60}, opaque, {40, 30, 20, 20}, true, true},
        {"a piece reaching the panel's edge", {20, 20, 100, 60}, opaque, {20, 30, 20, 20}, true, false},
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

TEST(Occlusion, OnlyARectangleFilledByItsTwoTrianglesCovers) {
    const Vertex v[4] = {{{0, 0}, {1, 1, 1, 1}, {}},
                         {{0, 100}, {1, 1, 1, 1}, {}},
                         {{200, 100}, {1, 1, 1, 1}, {}},
                         {{200, 0}, {1, 1, 1, 1}, {}}};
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
        quad(list, {50, 25, 100, 50}, {0, 0, 0, 1});
        list.AddTriangles(nullptr, c.vertices, 4, c.idx, 6);
        EXPECT_EQ(hiddenOf(list)[0], c.covers ? 1 : 0);
    }
}

}  // namespace
}  // namespace zv
