// A script that plays a level per restart sees other sets after each restart, and the
// same ones every time the script runs.
#include <utility>
#include <vector>

#include "app/app.h"
#include "level/option.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// The first pair of the level after each of three restarts (past the first level, so the
// bags decide).
std::vector<std::pair<int, int>> FirstPairsAfterRestarts() {
    GameHarness game;
    game.Script("pref set PLAY_FIRST_TIME_LR int 1\npref save");
    std::vector<std::pair<int, int>> pairs;
    for (int run = 0; run < 3; ++run) {
        game.Script("restart\nwait 5");
        zv::SceneObject* left = game.Find("Gameplay/LeftOption");
        zv::SceneObject* right = game.Find("Gameplay/RightOption");
        if (!left || !right) return {};
        pairs.push_back({left->Get<Option>()->id, right->Get<Option>()->id});
    }
    return pairs;
}

TEST(RestartSeedScenario, EachRestartDealsAnotherLevelReproducibly) {
    EXPECT_EQ(RunSeed(7, 0), 7u) << "the first run keeps the given seed";
    EXPECT_NE(RunSeed(7, 1), RunSeed(7, 2));

    std::vector<std::pair<int, int>> first = FirstPairsAfterRestarts();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FALSE(first[0] == first[1] && first[1] == first[2]) << "every restart dealt the same pair";
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(FirstPairsAfterRestarts(), first) << "the same script deals the same sets";
}

}  // namespace
}  // namespace zevora::testing
