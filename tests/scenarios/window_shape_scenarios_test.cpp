// The game in every window shape a player may give it, started at that size or resized to
// it during a level: the play screen is laid out as a start at that size lays it out, every
// card and button lies wholly in the window, and a tap on a card's centre, where it is
// drawn, picks it (a window wider than a square shows the canvas centred between bars).
#include <map>
#include <string>

#include "app/app.h"
#include "level/list_kind_make_up.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

struct Placement {
    zv::Vec2 anchoredPosition, sizeDelta, anchorMin, anchorMax;
};

// A returning player past the first level (no tutorial), in the first deal of a level.
void IntoALevel(GameHarness& game) {
    game.Script(
        "pref set PLAY_FIRST_TIME_LR int 1\npref set FIRST_USER int 1\npref save\nrestart\nwait 4.5\nwait "
        "1.6");
    ASSERT_TRUE(game.Active("Gameplay"));
}

// The layout of the play screen: every object's placement by path.
void CollectPlacements(zv::SceneObject* o, const std::string& path, std::map<std::string, Placement>& out) {
    std::string here = path + "/" + o->name();
    const zv::RectTransform& r = o->rect();
    out[here] = {r.anchoredPosition, r.sizeDelta, r.anchorMin, r.anchorMax};
    for (size_t i = 0; i < o->childCount(); ++i) CollectPlacements(o->child(i), here, out);
}

std::map<std::string, Placement> Layout(GameHarness& game) {
    std::map<std::string, Placement> out;
    CollectPlacements(game.Find("Gameplay"), "", out);
    return out;
}

void ExpectInside(GameHarness& game, const char* what) {
    zv::Vec2 canvas = game.engine().scene().canvasSize();
    std::vector<zv::SceneObject*> parts = {game.Find("Gameplay/LeftOption"),
                                           game.Find("Gameplay/RightOption")};
    for (zv::Button* b : game.Find("Gameplay")->GetAllInChildren<zv::Button>(false))
        parts.push_back(&b->object());
    for (zv::SceneObject* o : parts) {
        ASSERT_NE(o, nullptr);
        zv::Rect r = o->rect().canvasBounds();
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= canvas.x + 1 && r.y + r.h <= canvas.y + 1)
            << what << ": " << o->path() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
            << " in a canvas of " << canvas.x << "x" << canvas.y;
    }
}

// Presses and releases at the output pixel where a card's centre is drawn.
void TapWhereDrawn(GameHarness& game, const char* card) {
    App& app = game.game->app();
    zv::Vec2 centre = game.Find(std::string("Gameplay/") + card)->rect().canvasBounds().center();
    zv::Vec2 pixel = app.viewOffset() + app.camera().CanvasToScreen(centre);
    app.InjectPointer(zv::PlatformEventType::PointerDown, pixel);
    game.Frames(1);
    app.InjectPointer(zv::PlatformEventType::PointerUp, pixel);
    game.Frames(1);
}

void ExpectBothCardsPick(GameHarness& game, const char* what) {
    auto* list = game.Find("Gameplay/ListKind")->Get<ListKindMakeUp>();
    ASSERT_NE(list, nullptr);
    int before = list->currentIndex;
    TapWhereDrawn(game, "LeftOption");
    game.Seconds(2);
    EXPECT_EQ(list->currentIndex, before + 1) << what << ": the left card was picked";
    game.Seconds(1.6);
    TapWhereDrawn(game, "RightOption");
    game.Seconds(2);
    EXPECT_EQ(list->currentIndex, before + 2) << what << ": the right card was picked";
}

class WindowShapeScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowShapeScenario, StartedOrResizedTheLevelFitsAndTakesTaps) {
    const std::string window = GetParam();
    const std::string shots = std::getenv("ZEVORA_SHOTS") ? std::getenv("ZEVORA_SHOTS") : "";

    GameHarness started({"--window", window});
    ASSERT_TRUE(started.started);
    IntoALevel(started);
    std::map<std::string, Placement> atStart = Layout(started);
    zv::Vec2 canvasAtStart = started.engine().scene().canvasSize();
    ExpectInside(started, "started");
    if (!shots.empty()) started.Script("screenshot " + shots + "/start_" + window + ".png");
    ExpectBothCardsPick(started, "started");

    GameHarness resized({"--window", "540x960"});
    ASSERT_TRUE(resized.started);
    IntoALevel(resized);
    resized.Script("window " + window + "\nwait 0.2");
    EXPECT_EQ(resized.engine().scene().canvasSize(), canvasAtStart) << "the canvas of a start at that size";
    std::map<std::string, Placement> afterResize = Layout(resized);
    ASSERT_EQ(afterResize.size(), atStart.size());
    for (const auto& [path, p] : atStart) {
        const Placement& q = afterResize[path];
        EXPECT_TRUE(p.anchoredPosition == q.anchoredPosition && p.sizeDelta == q.sizeDelta &&
                    p.anchorMin == q.anchorMin && p.anchorMax == q.anchorMax)
            << path << " is placed otherwise than at a start";
    }
    ExpectInside(resized, "resized");
    if (!shots.empty()) resized.Script("screenshot " + shots + "/resized_" + window + ".png");
    ExpectBothCardsPick(resized, "resized");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeScenario,
                         ::testing::Values("1200x700", "400x1000", "432x960", "540x960", "720x960",
                                           "1080x1080"),
                         [](const auto& info) { return std::string("w") + info.param; });

}  // namespace
}  // namespace zevora::testing
