// Minimised (paused), the game holds its music and effects; back, they go on.
#include "audio/audio_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

TEST(AppPauseScenario, PausingHoldsMusicAndEffectsAndResumingGoesOn) {
    GameHarness game;
    ASSERT_TRUE(game.started);
    game.Script("wait 4.5\nwait 1.6\ntap LeftOption");  // a level: its music and a click
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->audioClick->isPlaying());
    ASSERT_TRUE(audio->audioGamePlay->isPlaying());
    EXPECT_EQ(game.State()["audioPaused"], false);

    game.Script("app pause\nwait 30");
    EXPECT_EQ(game.State()["audioPaused"], true);
    EXPECT_TRUE(game.engine().service<zv::AudioMixer>()->device().paused());
    EXPECT_TRUE(audio->audioClick->isPlaying()) << "the click holds where it was";

    game.Script("app resume\nwait 3");
    EXPECT_EQ(game.State()["audioPaused"], false);
    EXPECT_FALSE(audio->audioClick->isPlaying()) << "and plays to its end once back";
    EXPECT_TRUE(audio->audioGamePlay->isPlaying());
}

}  // namespace
}  // namespace zevora::testing
