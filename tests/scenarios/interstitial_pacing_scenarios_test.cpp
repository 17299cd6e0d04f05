// Interstitials between levels on the real game, paced as tuned: the interval the remote
// settings give (stored where the remote fetch writes it), counted from the last close, and
// the level lock that keeps the first level free of them. The fake ad network counts the
// shows; each level ends with the player's tap on Next.
#include <cstdio>
#include <string>
#include <vector>

#include "core/global_field_utils.h"
#include "monetization/ads_manager.h"
#include "services/ab_test_manager.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// One level as a player picks (the left card each time), through the result screen, then Next.
double PlayLevelAndTapNext(GameHarness& h, double lingerOnResult = 0) {
    h.Script("wait 1.6");
    for (int kind = 0; kind < 6; ++kind) h.Script("tap LeftOption\nwait 3.2");
    h.Script("wait 1.5");
    EXPECT_TRUE(h.Active("Result"));
    h.Script("wait 9");
    if (h.Active("Popups/RewardPopup")) h.Script("tap BtnOK\nwait 1");
    EXPECT_TRUE(h.Active("Result/LastArea/ButtonNext"));
    if (lingerOnResult > 0) h.Script("wait " + std::to_string(lingerOnResult));
    const double at = h.engine().time().time();
    h.Script("tap ButtonNext\nwait 2.5");
    EXPECT_TRUE(h.Active("Gameplay"));
    return at;
}

TEST(InterstitialPacingScenario, BetweenLevelsAtTheTunedIntervalAfterTheLevelLock) {
    GameHarness h;
    ASSERT_TRUE(h.started);
    // A new player whose remote settings ask for 40 s between interstitials and none before
    // the second level.
    h.Script(R"(
pref set ADS_INTERVAL int 40
pref set LOCK_SHOW_INTER_BEFORE_LEVEL2 int 1
pref save
restart
wait 4.5
)");
    ASSERT_EQ(ABTestManager::ADS_INTERVAL(), 40);
    ASSERT_TRUE(ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2());
    ASSERT_TRUE(h.Active("Gameplay"));

    struct Expect {
        int shows;
        const char* why;
    };
    const Expect expected[] = {
        {0, "the first level is locked, though the interval has passed"},
        {1, "the second level's Next shows one"},
        {1, "the third comes less than 40 s after that close"},
        {2, "the fourth comes 40 s after it"},
    };
    double lastClose = 0;
    for (int level = 1; level <= 4; ++level) {
        const int levelNumber = GlobalFieldUtils::TIME_START_GAME_LEVEL();
        // The first result is looked at a while longer: the interval has passed by its Next.
        const double at = PlayLevelAndTapNext(h, level == 1 ? 10 : 0);
        const int shows = h.State()["services"]["ads"]["interShows"];
        const Expect& e = expected[level - 1];
        EXPECT_EQ(shows, e.shows) << "level " << level << " (counter " << levelNumber << ") at " << at
                                  << " s, last close " << lastClose << " s: " << e.why;
        // The rule the count follows, at the moment of the tap.
        const bool due = at >= lastClose + 40 && levelNumber >= 2;
        EXPECT_EQ(shows > (level == 1 ? 0 : expected[level - 2].shows), due) << level;
        if (level == 1) {
            EXPECT_GE(at, 40) << "the lock, not the clock, keeps the first level free";
        }
        std::printf("level %d: Next at %.1f s, %d interstitial(s)\n", level, at, shows);
        lastClose = AdsManager::lastTimeShowInter;
    }
    EXPECT_EQ(AdsManager::NUMBER_INTER_SHOW(), 2);

    // NO ADS bought: the next level's end shows none, whatever the clock says.
    h.Script("fake store purchase ok\ntap BtnRemoveAds\nwait 60");
    PlayLevelAndTapNext(h);
    EXPECT_EQ(h.State()["services"]["ads"]["interShows"], 2);
}

}  // namespace
}  // namespace zevora::testing
