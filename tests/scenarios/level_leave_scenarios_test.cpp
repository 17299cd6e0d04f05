// Leaving a level through home abandons it: whatever of the level is still under way
// (the picked icon in the air, the end-of-level animation) stops, and nothing of it is
// recorded.
#include "idle/orlu_manager.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

TEST(LevelLeaveScenario, HomeDuringTheLastPickAbandonsTheLevel) {
    struct Case {
        const char* when;
        double afterLastTap;  // seconds from the last tap to the home tap
        bool landed;          // the last piece had landed before home
    };
    // The pick waits 1 s, then the icon flies for 0.55 s; the end-of-level animation follows.
    for (Case c :
         {Case{"while the icon flies", 1.2, false}, Case{"during the end-of-level animation", 2.2, true}}) {
        SCOPED_TRACE(c.when);
        GameHarness game;
        ASSERT_TRUE(game.started);
        game.Script("wait 4.5");
        ASSERT_TRUE(game.Active("Gameplay"));
        for (int kind = 0; kind < 5; ++kind) game.Script("wait 1.6\ntap LeftOption\nwait 1.6");
        game.Script("wait 1.6\ntap LeftOption");
        game.Seconds(c.afterLastTap);
        // A player with dancers sees the home button.
        game.Find("Gameplay/Top/BtnHome")->SetActive(true);
        game.Script("tap BtnHome\nwait 5");

        EXPECT_TRUE(game.Active("Idle"));
        EXPECT_FALSE(game.Active("Result"));
        EXPECT_FALSE(game.Active("Gameplay"));
        nlohmann::json state = game.State();
        EXPECT_EQ(state["levelsFinished"], 0);
        zv::IPrefs& prefs = game.host->Prefs();
        if (!c.landed) {
            EXPECT_FALSE(prefs.HasKey("PLAY_FIRST_TIME_LR")) << "the last piece never landed";
        }
        ASSERT_NE(OrluManager::Instance(), nullptr);
        EXPECT_TRUE(OrluManager::Instance()->DataSave.dataSaveCharacter.empty())
            << "no look joins the roster";
    }
}

}  // namespace
}  // namespace zevora::testing
