// Every button of every screen plays the common click.
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/play_click_audio.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// Walks the whole built tree and skips nothing for being inactive, so buttons on closed screens
// and popups count too, and gathers the path of each button without PlayClickAudio. One real tap
// afterwards shows that the component starts the shared click source.
void CollectButtonsWithoutClick(zv::SceneObject* o, const std::string& path, std::vector<std::string>& out) {
    std::string here = path.empty() ? o->name() : path + "/" + o->name();
    if (o->Get<zv::Button>() && !o->Get<PlayClickAudio>()) out.push_back(here);
    for (size_t i = 0; i < o->childCount(); ++i) CollectButtonsWithoutClick(o->child(i), here, out);
}

TEST(ClickSoundScenario, EveryButtonClicksAndATapPlaysIt) {
    GameHarness game;
    ASSERT_TRUE(game.started);
    std::vector<std::string> silent;
    CollectButtonsWithoutClick(game.Find(""), "", silent);
    // The message is built only when the check fails, so front() is read only from a list with an
    // entry.
    EXPECT_TRUE(silent.empty()) << "first silent button: " << silent.front();

    game.Script("wait 4.5\nwait 1.6");
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->audioClick, nullptr);
    EXPECT_FALSE(audio->audioClick->isPlaying());
    game.Script("tap LeftOption");
    EXPECT_TRUE(audio->audioClick->isPlaying());
}

}  // namespace
}  // namespace zevora::testing
