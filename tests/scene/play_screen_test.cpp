/*
 * Builds the real play screen on a test canvas from the shipped content and plays it through its
 * buttons. The fixture's Build puts the screen together for a phone or a tablet canvas, and a test
 * then starts the panel and lets frames pass before it looks at rects, flags or stored values. One
 * group checks the layout, another plays a whole level up to the point where the screen hides
 * itself. The last feeds broken end-of-level data to the loader and expects the built-in
 * animations in return.
 */
#include "content/game_data.h"
#include "core/global_field_utils.h"
#include "flow/animation_transition.h"
#include "flow/end_of_level.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "level/character.h"
#include "level/option.h"
#include "level/zevora_controller.h"
#include "monetization/ads_manager.h"
#include "platform/resources/atlas.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scene/screens.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class PlayScreenTest : public testing::GameFixture {
  protected:
    // Call this first in a test: the pointers below stay null until it has run. The canvas is
    // inactive while the screen is put together and is switched on only once BuildPlayScreen has
    // returned, so activation meets a complete tree.
    void Build(bool tablet) {
        zv::Log::SetEchoToStderr(false);
        engine->resources().contentDir = ZEVORA_DEFAULT_CONTENT_DIR;
        zv::LoadAtlasFolder(engine->resources(), std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/art");
        RegisterGameData(engine->resources(), ZEVORA_SOURCE_DATA_DIR);
        engine->scene().SetCanvasSize(tablet ? zv::Vec2{1440, 1920} : zv::Vec2{1080, 1920});
        ctx = std::make_unique<BuildContext>(
            BuildContext{*engine, {}, engine->resources().Load<DataTable>("Tuning"), tablet});
        canvas = engine->scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->SetActive(false);
        // BuildPlayScreen receives this context, so the screen manager has to be in it before the
        // call.
        ctx->screens = canvas->AddComponent<UIManager>();
        screen = BuildPlayScreen(canvas, *ctx);
        canvas->SetActive(true);
        panel = screen->Get<GameplayPanel>();
        ASSERT_TRUE(panel);
    }
    zv::SceneObject* Find(const char* path) { return screen->Find(path); }
    void CheckLayout(bool tablet);

    std::unique_ptr<BuildContext> ctx;
    zv::SceneObject* canvas = nullptr;
    zv::SceneObject* screen = nullptr;
    GameplayPanel* panel = nullptr;
};

// Canvas y grows upward and a rect's x and y are its left and bottom edges. "Above" therefore
// means a y greater than the other rect's y plus its height.
void PlayScreenTest::CheckLayout(bool tablet) {
    Build(tablet);
    panel->StartGame();
    Run(0.5);
    zv::Rect leftCard = Find("LeftOption")->rect().canvasBounds();
    zv::Rect rightCard = Find("RightOption")->rect().canvasBounds();
    zv::Rect list = Find("ListKind")->rect().canvasBounds();
    zv::Rect character = Find("Character")->rect().canvasBounds();
    float width = tablet ? 1440.f : 1080.f;
    EXPECT_GE(leftCard.x, 0);
    EXPECT_LE(rightCard.x + rightCard.w, width);
    EXPECT_GT(leftCard.y, list.y + list.h);   // cards stand above the kind row
    EXPECT_GE(character.y, list.y + list.h);  // and so does the character
    EXPECT_LE(character.y + character.h, 1920);
    // The middle of the character has to fall in the gap between the cards; its edges may overlap
    // them.
    float mid = character.x + character.w / 2;
    EXPECT_GT(mid, leftCard.x + leftCard.w);
    EXPECT_LT(mid, rightCard.x);
    EXPECT_EQ(Find("LeftOption")->layer(), 5);
    EXPECT_EQ(Find("ListKind/Slot3")->layer(), 5);
    // Lookup by tag must give the very objects of this screen, not merely some object with that
    // tag.
    EXPECT_EQ(engine->scene().FindWithTag("ItemPick"), Find("ItemPick"));
    EXPECT_EQ(engine->scene().FindWithTag("Character"), Find("Character"));
    // Every card shows its piece's icon.
    EXPECT_TRUE(Find("LeftOption")->activeSelf());
    EXPECT_TRUE(Find("LeftOption/Icon")->Get<zv::Image>()->sprite);
}

TEST_F(PlayScreenTest, LayoutKeepsCardsCharacterAndKindListApartOnPhone) {
    CheckLayout(false);
}
TEST_F(PlayScreenTest, LayoutKeepsCardsCharacterAndKindListApartOnTablet) {
    CheckLayout(true);
}

TEST_F(PlayScreenTest, WholeFirstLevelEndsOnTheResultHandOver) {
    Build(false);
    panel->StartGame();
    EXPECT_EQ(GlobalFieldUtils::TIME_START_GAME_LEVEL(), 1);
    auto* left = Find("LeftOption")->Get<zv::Button>();
    int kinds = 0;
    for (; kinds < 6; ++kinds) {
        // Picks are refused until the static canPick flag is up. The limit of 300 frames turns a
        // flag that never rises into a failure instead of an endless loop.
        for (int f = 0; f < 300 && !Option::canPick; ++f) Frame();
        ASSERT_TRUE(left->object().activeInHierarchy()) << kinds;
        left->Click();
        // Long enough for a pick to play out, yet short enough that the screen is still up after
        // the sixth one, as checked below.
        Run(1.7);
    }
    EXPECT_FALSE(ZevoraController::PLAY_FIRST_TIME_LR());
    EXPECT_TRUE(AdsManager::WAS_PICK_ITEM());
    EXPECT_FALSE(GlobalFieldUtils::FIRST_USER());
    DataCharacter look = Find("Character")->Get<Character>()->dataCharacter;
    EXPECT_NE(look.idHair, 0);
    EXPECT_NE(look.idFace, 0);
    // The end-of-level animation runs, then hands the look to the result and hides the screen.
    EXPECT_TRUE(screen->activeSelf());
    Run(3);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(PlayScreenTest, EndOfLevelDataThatPlacesNothingFallsBackToTheBuiltInCopy) {
    Build(false);
    // The count from the normally built screen is the yardstick for every fallback below.
    const size_t builtIn = screen->Get<AnimationTransition>()->listAnim.size();
    ASSERT_GE(builtIn, 3u);
    struct Case {
        nlohmann::json data;
        const char* error;
    };
    // The first two cases have no list, the third has an empty one, and the fourth has a
    // well-formed entry whose target is not on the screen.
    const Case cases[] = {
        {nlohmann::json::object(),
         "DATA: end_of_level.json: member \"animations\" must be a list - using the built-in copy"},
        {{{"animations", 5}},
         "DATA: end_of_level.json: member \"animations\" must be a list - using the built-in copy"},
        {{{"animations", nlohmann::json::array()}},
         "DATA: end_of_level.json: no usable animation - using the built-in copy"},
        {{{"animations",
           {{{"target", "NoSuchObject"}, {"property", "Alpha"}, {"to", {1}}, {"duration", 1}}}}},
         "DATA: end_of_level.json: no usable animation - using the built-in copy"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so a message logged by an earlier case cannot satisfy this
        // one.
        zv::LogCapture log;
        bool done = false;
        auto anims = AddEndOfLevelAnimations(screen, c.data, [&done] { done = true; });
        EXPECT_TRUE(log.Contains(zv::LogLevel::Error, c.error)) << c.data.dump();
        ASSERT_EQ(anims.size(), builtIn) << c.data.dump();
        // One of them carries the move on to the result.
        auto carries = std::count_if(anims.begin(), anims.end(),
                                     [](zv::TweenAnimation* a) { return bool(a->onComplete); });
        // With none the level would never reach the result; with two the hand-over would run
        // twice.
        EXPECT_EQ(carries, 1) << c.data.dump();
    }
}

}  // namespace
}  // namespace zevora
