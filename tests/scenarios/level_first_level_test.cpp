// A new player's first level, played through the automation driver as a player would:
// the left card after each deal, until the end-of-level animation has handed over.
#include "support/game_harness.h"

namespace zevora {
namespace {

TEST(LevelScenario, FirstLevelPlayedThroughToTheEndOfLevelAnimation) {
    testing::GameHarness game;
    ASSERT_TRUE(game.started);
    game.Script("wait 4.5");  // loading bar, then a new player goes straight into the level
    ASSERT_TRUE(game.Active("Gameplay"));
    for (int kind = 0; kind < 6; ++kind) {
        game.Script("wait 1.6\ntap LeftOption\nwait 1.6");  // the deal's "phai" lasts 1.5 s
    }
    game.Script("wait 0.5");
    zv::IPrefs& prefs = game.host->Prefs();
    EXPECT_EQ(prefs.GetInt("TIME_START_GAME_LEVEL", 0), 1);
    EXPECT_TRUE(prefs.HasKey("PLAY_FIRST_TIME_LR"));
    EXPECT_TRUE(prefs.HasKey("FIRST_USER"));
    EXPECT_TRUE(prefs.HasKey("WAS_PICK_ITEM11"));
    // Every slot of the kind row is ticked.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(game.Active("Gameplay/ListKind/Slot" + std::to_string(i) + "/Tick")) << i;
}

}  // namespace
}  // namespace zevora
