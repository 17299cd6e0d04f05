// Level starts and the end-of-level animation on the real game.
#include <algorithm>

#include "core/global_field_utils.h"
#include "flow/animation_transition.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// The channel fires before the counter goes up, so a listener reads how many levels were started
// earlier, while the start_level_N event carries the raised number. The first level therefore
// reports 0 to the listener and sends start_level_1.
TEST(LevelStartScenario, CountsLevelsAfterTheChannelAndSendsTheFirstHundred) {
    GameHarness h;
    h.Frames(1);
    GameplayPanel* panel = UIManager::Instance()->GameplayPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->so_chanel_startgame);
    std::vector<int> seen;
    zv::Connection listening = panel->so_chanel_startgame->Subscribe(
        [&] { seen.push_back(GlobalFieldUtils::TIME_START_GAME_LEVEL()); }, &seen);
    // The loading runs into the first level by itself within this time, so the subscription has to
    // be in place before it.
    h.Seconds(3.5);
    ASSERT_EQ(seen, std::vector<int>{0});
    auto names = h.AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "start_level_1"), 1);

    // From 99, the first StartGame shows the listener 99 and sends start_level_100. The second
    // shows it 100 and leaves the counter at 101 without sending an event.
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(99);
    panel->StartGame();
    panel->StartGame();
    h.Frames(1);
    listening.Disconnect();
    names = h.AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "start_level_100"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "start_level_101"), 0);
    EXPECT_EQ(GlobalFieldUtils::TIME_START_GAME_LEVEL(), 101);
    EXPECT_EQ((std::vector<int>{0, 99, 100}), seen);
}

TEST(LevelStartScenario, ANewLevelCutsOffTheEndOfLevelAnimation) {
    GameHarness h;
    h.Seconds(3.5);
    zv::SceneObject* play = h.Find("Gameplay");
    ASSERT_NE(play, nullptr);
    auto* transition = play->Get<AnimationTransition>();
    ASSERT_NE(transition, nullptr);
    ASSERT_GE(transition->listAnim.size(), 3u) << "every entry of end_of_level.json finds its object";
    zv::SceneObject* left = play->Find("LeftOption");
    zv::SceneObject* character = play->Find("Character");
    ASSERT_TRUE(left && character);
    // The rest pose is read before the transition moves anything, as it is the reference for every
    // later comparison.
    zv::Vec2 leftAt = left->rect().anchoredPosition;
    zv::Vec3 characterScale = character->rect().localScale;

    transition->ActiveTransition();
    // This stops partway through the animation. The two checks prove that card and backdrop really
    // have moved, otherwise the restored values below would prove nothing.
    h.Seconds(0.7);
    EXPECT_LT(left->rect().anchoredPosition.x, leftAt.x - 100);
    EXPECT_GT(transition->transitionBG->color.a, 0.2f);

    UIManager::Instance()->GameplayPanel()->StartGame();
    h.Frames(1);
    EXPECT_FLOAT_EQ(left->rect().anchoredPosition.x, leftAt.x);
    EXPECT_FLOAT_EQ(character->rect().localScale.x, characterScale.x);
    EXPECT_FLOAT_EQ(transition->transitionBG->color.a, 0);
    h.Seconds(2.5);  // the dropped tweens neither move anything nor end the level
    EXPECT_FLOAT_EQ(left->rect().anchoredPosition.x, leftAt.x);
    EXPECT_FALSE(h.Active("Result"));
}

}  // namespace
}  // namespace zevora::testing
