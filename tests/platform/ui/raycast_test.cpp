// Which objects a pointer hits: order, layers, inactive parents, groups, transforms.
#include <gtest/gtest.h>

#include <random>

#include "platform/ui/canvas_group.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/ui_walk.h"
#include "support/ui_fixture.h"

namespace {

using zv::RaycastAll;
using zvtest::UiTest;

// Adds nothing to UiTest; the derived name just groups these tests into a suite of their own.
class RaycastTest : public UiTest {};

// Keeps the order of the hits, so comparing the names also checks that the topmost comes first.
std::vector<std::string> names(const std::vector<zv::RaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->name());
    return out;
}

TEST_F(RaycastTest, EveryTargetUnderThePointTopmostFirstWithItsLayer) {
    zv::SceneObject* back = box("back", {0, 0, 200, 200}, zv::Color::white());
    zv::SceneObject* card = box("card", {50, 50, 100, 100}, zv::Color::white(), back);
    // Positions count from the parent's corner: the badge starts at 50 + 10 = 60 and ends at 90 on
    // both axes, so it contains {70, 70} but not {120, 120}.
    box("badge", {10, 10, 30, 30}, zv::Color::white(), card)->SetLayer(6);
    box("front", {100, 0, 100, 200}, zv::Color::white());

    auto hits = RaycastAll(scene(), {70, 70});
    EXPECT_EQ(names(hits), (std::vector<std::string>{"badge", "card", "back"}));
    EXPECT_EQ(hits[0].layer, 6);
    // Setting layer 6 on the badge must not change its parent, which keeps the 5 it was created
    // with.
    EXPECT_EQ(hits[1].layer, 5);
    // front is a later sibling of back, so it comes before card although card is nested deeper.
    EXPECT_EQ(names(RaycastAll(scene(), {120, 120})), (std::vector<std::string>{"front", "card", "back"}));
    EXPECT_TRUE(RaycastAll(scene(), {250, 10}).empty());
}

TEST_F(RaycastTest, WhatStopsAHitAndWhatDoesNot) {
    struct Case {
        const char* what;
        std::function<void(zv::SceneObject* parent, zv::SceneObject* target)> setup;
        bool hit;
    };
    // The auto parameters make these lambdas generic, so member templates called on p and t need
    // the template keyword to parse.
    const Case cases[] = {
        {"plain", [](auto*, auto*) {}, true},
        {"inactive parent", [](auto* p, auto*) { p->SetActive(false); }, false},
        {"inactive self", [](auto*, auto* t) { t->SetActive(false); }, false},
        {"not a raycast target", [](auto*, auto* t) { t->template Get<zv::Image>()->raycastTarget = false; },
         false},
        {"disabled graphic", [](auto*, auto* t) { t->template Get<zv::Image>()->SetEnabled(false); }, false},
        {"group not blocking raycasts",
         [](auto* p, auto*) { p->template AddComponent<zv::CanvasGroup>()->blocksRaycasts = false; }, false},
        {"group alpha 0 still blocks",
         [](auto* p, auto*) { p->template AddComponent<zv::CanvasGroup>()->alpha = 0; }, true},
        {"transparent image", [](auto*, auto* t) { t->template Get<zv::Image>()->color.a = 0; }, true},
        {"scaled to nothing",
         [](auto*, auto* t) {
             // Zero scale leaves no area and a matrix without an inverse, so the point can't be
             // mapped back into the rectangle.
             t->rect().localScale = {0, 0, 1};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::SceneObject* parent = scene().CreateObject("parent");
        parent->rect().Stretch();
        zv::SceneObject* target = box("target", {50, 50, 100, 100}, zv::Color::white(), parent);
        c.setup(parent, target);
        // The point is the centre of the target, and the parent has no graphic, so whether
        // something is hit depends on the setup alone.
        EXPECT_EQ(!RaycastAll(scene(), {100, 100}).empty(), c.hit);
        // A target left over from one case would be hit at the same point in the next, so the
        // parent is destroyed and a frame run first.
        scene().Destroy(parent);
        Frame();
    }
}

TEST_F(RaycastTest, RotatedRectanglesHitByTheirShape) {
    zv::SceneObject* o = scene().CreateObject("diamond");
    o->rect().Place(zv::AnchorPreset::MiddleCenter, {0, 0}, {100, 100});
    // The corners now lie 50 * sqrt(2), about 70.7, from the centre. A point 65 straight up is
    // inside the diamond though beyond the square's 50.
    o->rect().localRotation = 45;
    o->AddComponent<zv::Image>();
    // Inside the axis-aligned square but outside the diamond, and the other way round.
    EXPECT_TRUE(RaycastAll(scene(), {100, 100 + 65}).size() == 1);
    // The offset {45, 45} is within the square, but 45 + 45 = 90 exceeds the diamond's 70.7.
    EXPECT_TRUE(RaycastAll(scene(), {100 + 45, 100 + 45}).empty());
}

// The UI pass and the raycaster place objects with their own walk; it must agree with
// RectTransform (anchors, pivots, nested scale and rotation).
TEST_F(RaycastTest, WalkAgreesWithRectTransform) {
    // The fixed seed makes a failure repeatable. Braced lists evaluate left to right, so the order
    // of the draws is fixed too.
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    zv::SceneObject* parent = nullptr;
    std::vector<zv::SceneObject*> chain;
    for (int i = 0; i < 4; ++i) {
        zv::SceneObject* o = scene().CreateObject("o" + std::to_string(i), parent);
        auto& r = o->rect();
        r.anchorMin = {uni(0, 0.5f), uni(0, 0.5f)};
        // Adding up to 0.5 to a minimum of at most 0.5 keeps anchorMax between anchorMin and 1.
        r.anchorMax = {r.anchorMin.x + uni(0, 0.5f), r.anchorMin.y + uni(0, 0.5f)};
        r.pivot = {uni(0, 1), uni(0, 1)};
        r.anchoredPosition = {uni(-20, 20), uni(-20, 20)};
        r.sizeDelta = {uni(20, 80), uni(20, 80)};
        r.localScale = {uni(0.5f, 1.5f), uni(0.5f, 1.5f), 1};
        r.localRotation = uni(-60, 60);
        o->AddComponent<zv::Image>();
        chain.push_back(o);
        // Nests the next object in this one, so scale and rotation compound over four levels.
        parent = o;
    }
    zv::detail::UiFrame f = zv::detail::CanvasFrame(scene().canvasSize());
    for (zv::SceneObject* o : chain) {
        // The frame is carried from parent to child, so the chain must be walked from the root
        // down.
        f = zv::detail::ChildFrame(f, o->rect());
        zv::Vec2 expect[4];
        o->rect().corners(expect);
        zv::Rect lr = f.localRect();
        // The order is lower-left, upper-left, upper-right, lower-right and has to match what
        // corners() writes, since they are compared index by index.
        zv::Vec2 got[4] = {f.toCanvas.apply({lr.x, lr.y}), f.toCanvas.apply({lr.x, lr.y + lr.h}),
                           f.toCanvas.apply({lr.x + lr.w, lr.y + lr.h}),
                           f.toCanvas.apply({lr.x + lr.w, lr.y})};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k].x, expect[k].x, 1e-3f);
            EXPECT_NEAR(got[k].y, expect[k].y, 1e-3f);
        }
    }
    // The range goes 50 beyond the 200 unit canvas on each side, which gives misses as well as
    // hits.
    for (int i = 0; i < 500; ++i) {
        zv::Vec2 p{uni(-50, 250), uni(-50, 250)};
        auto hits = RaycastAll(scene(), p);
        // RaycastAll reports covered objects too, so each one can be checked on its own, however
        // the four overlap.
        for (zv::SceneObject* o : chain) {
            bool hit = std::any_of(hits.begin(), hits.end(), [&](auto& h) { return h.object == o; });
            EXPECT_EQ(hit, o->rect().containsCanvasPoint(p)) << o->name() << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
