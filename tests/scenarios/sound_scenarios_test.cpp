// The music follows the screens on the real game, and the effects of each screen play:
// silence while loading, the level music in a level, the result music on the result,
// the home music on the stage; popups keep the mood they open over.
#include "audio/audio_manager.h"
#include "content/kind.h"
#include "flow/ui_manager.h"
#include "result/reward_popup.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

std::string Music(GameHarness& h) {
    return h.State()["audio"]["music"];
}

TEST(SoundScenario, NewPlayerHearsSilenceThenTheLevelThenTheResult) {
    GameHarness h;
    h.Seconds(1.0);
    ASSERT_TRUE(h.Active("Loading"));
    EXPECT_EQ(Music(h), "");
    h.Seconds(4.5);
    ASSERT_TRUE(h.Active("Gameplay"));
    EXPECT_EQ(Music(h), "level");
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio->audioGamePlay->clip, nullptr);
    EXPECT_EQ(audio->audioGamePlay->clip->name(), "level_dressup");

    int before = h.State()["audio"]["effectsPlayed"];
    for (int kind = 0; kind < 6; ++kind) h.Script("wait 1.6\ntap LeftOption\nwait 1.6");
    // Each pick: the character's pick sound, the bubble and the slot's tick; each later
    // deal: the presenter's left and right (the first deal's played before counting).
    EXPECT_EQ(h.State()["audio"]["effectsPlayed"].get<int>() - before, 6 * 3 + 5 * 2);
    h.Seconds(6.0);  // the end-of-level animation hands over to the result
    ASSERT_TRUE(h.Active("Result"));
    EXPECT_EQ(Music(h), "result");
    ASSERT_NE(audio->audioResult->clip, nullptr);
    EXPECT_EQ(audio->audioResult->clip->name().rfind("result_", 0), 0u) << audio->audioResult->clip->name();
}

TEST(SoundScenario, TheStageHasTheHomeMusicAndPopupsKeepIt) {
    GameHarness h;
    h.Script("pref set MONEY_MONEY int 500\npref save\nrestart\nwait 4.5");
    ASSERT_TRUE(h.Active("Idle"));
    EXPECT_EQ(Music(h), "home");

    // A reward popup over the stage: its own effect, the same music.
    UIManager::Instance()->RewardPopup()->ActiveWithReward({Kind::hair, Kind::shoe}, 3, nullptr);
    h.Seconds(0.6);
    EXPECT_EQ(h.State()["audio"]["lastEffect"], "sfx_new_item");
    EXPECT_EQ(Music(h), "home");
    UIManager::Instance()->RewardPopup()->OnExit();
    h.Seconds(0.6);

    h.Script("tap BtnNext\nwait 3");
    ASSERT_TRUE(h.Active("Gameplay"));
    EXPECT_EQ(Music(h), "level");
}

TEST(SoundScenario, StoredVolumesReachTheMixOnTheNextStart) {
    GameHarness h;
    h.Script("pref set MUSIC float 0\npref set SOUND float 0.5\npref save\nrestart\nwait 0.5");
    auto audio = h.State()["audio"];
    EXPECT_EQ(audio["musicDb"], -60);
    EXPECT_NEAR(audio["soundDb"].get<double>(), -6.02, 0.01);
}

}  // namespace
}  // namespace zevora::testing
