// The view counter's arithmetic and the view rewards' bookkeeping, on a bare engine.
#include "result/view_reward.h"

#include <memory>

#include "content/assets_utils.h"
#include "content/so_reward_view.h"
#include "idle/orlu_manager.h"
#include "platform/math/smooth_damp.h"
#include "result/view_result.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// Sets up a reward asset and a ViewReward component around the stored preferences, so a test can
// feed in view counts and then read the earned list, the counters and the unlocked sets.
class ViewRewardTest : public testing::GameFixture {
  protected:
    ViewRewardTest() {
        auto sets = std::make_shared<SO_RewardView>();
        sets->idSet = {10, 13, 18, 20};
        // One kind for each milestone, in the order they are earned. The last one, face, is not
        // reached by a count equal to the tier's top.
        sets->kinds = {Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe, Kind::face};
        // Registered before the component is created and the first frame runs, so ViewReward can
        // find it from the start.
        engine->resources().Add<SO_RewardView>("RewardViewCount", sets);
        rewardView = sets;
        zv::SceneObject* o = engine->scene().CreateObject("ViewReward");
        reward = o->AddComponent<ViewReward>();
        Frame();
    }
    // The unlocked set ids as a comma-separated list that starts with -1; completed sets are
    // appended.
    std::string Unlocked() { return prefs.GetString("KEY_SET_REWARD_UNLOCK", "-1"); }

    std::shared_ptr<SO_RewardView> rewardView;
    ViewReward* reward = nullptr;
};

TEST_F(ViewRewardTest, MilestonesNeedTheTiersBestStrictlyAboveTheirFraction) {
    reward->SetTopViewCurrent(10000);  // exactly 10 %: not earned
    EXPECT_TRUE(reward->listRewards->empty());
    EXPECT_EQ(ViewReward::COUNT_REWARD_VIEW_EARNED(), 0);
    // The tier's top is 100000 here, so one view above 10000 is enough to pass the 10 % mark.
    reward->SetTopViewCurrent(10001);
    EXPECT_EQ(*reward->listRewards, std::vector<Kind>{Kind::hair});
    // A weaker count later still stands on the tier's best, and earns nothing new.
    reward->SetTopViewCurrent(500);
    EXPECT_EQ(ViewReward::TOP_VIEW_CURRENT(), 10001);
    EXPECT_TRUE(reward->listRewards->empty());
    reward->SetTopViewCurrent(45000);  // 20 % and 40 % at once
    EXPECT_EQ(*reward->listRewards, (std::vector<Kind>{Kind::shirt, Kind::skirt}));
    // Counts all milestones of the tier, hair included, while listRewards holds just those the
    // latest call added.
    EXPECT_EQ(ViewReward::COUNT_REWARD_VIEW_EARNED(), 3);
    EXPECT_EQ(reward->saveIdReward, 10);
}

TEST_F(ViewRewardTest, BestEqualToTheTopCompletesTheTierWithoutTheLastMilestone) {
    int claimed = 0;
    rewardView->OnClaimSetReward([&](int32_t id) { claimed = id; });
    reward->SetTopViewCurrent(100000);
    EXPECT_EQ(*reward->listRewards,
              (std::vector<Kind>{Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe}));
    EXPECT_EQ(claimed, 10);
    // Completing the tier unlocks set 10, moves on to 13, the next in idSet, and puts the earned
    // count back to 0 for the new tier.
    EXPECT_EQ(Unlocked(), "-1,10");
    EXPECT_EQ(rewardView->CURRENT_SET_REWARD(), 13);
    EXPECT_EQ(ViewReward::COUNT_REWARD_VIEW_EARNED(), 0);
    EXPECT_EQ(ViewReward::TOP_VIEW_CURRENT(), 100000);
    EXPECT_FALSE(rewardView->CheckIdSetReward(10));
    EXPECT_TRUE(rewardView->CheckIdSetReward(13));
    EXPECT_FALSE(rewardView->CheckIdSetReward(-1));  // the list's leading entry matches no set
}

TEST_F(ViewRewardTest, LastTierCompletesAgainAndTheLastSetRepeats) {
    prefs.SetInt("MAX_VIEW_COUNT", 100000000);
    prefs.SetInt("CURRENT_SET_REWARD", 20);
    // The first call completes the tier and resets its earned count, so the second earns the same
    // five kinds again and appends 20 once more.
    for (int i = 0; i < 2; ++i) reward->SetTopViewCurrent(100000000);
    EXPECT_EQ(Unlocked(), "-1,20,20");
    EXPECT_EQ(rewardView->CURRENT_SET_REWARD(), 20);
    EXPECT_EQ(reward->listRewards->size(), 5u);  // up to 80 % again

    // The counter keeps the last top and starts the steps over.
    zv::SceneObject* o = engine->scene().CreateObject("ViewResult");
    auto* counter = o->AddComponent<ViewResult>();
    Frame();
    // Starts away from 0 so that the reset in EndFeature shows.
    prefs.SetInt("TOP_VIEW_INDEX", 7);
    // Sets the final count directly, so EndFeature can be tested without playing the count-up.
    counter->valueOut = 100000000;
    counter->EndFeature();
    EXPECT_EQ(ViewResult::MAX_VIEW_COUNT(), 100000000);
    EXPECT_EQ(ViewResult::TOP_VIEW_INDEX(), 0);
}

TEST_F(ViewRewardTest, TierTopGrowsTenfoldOnceACountReachesIt) {
    zv::SceneObject* o = engine->scene().CreateObject("ViewResult");
    auto* counter = o->AddComponent<ViewResult>();
    Frame();
    struct Case {
        int top;
        // Float holds whole numbers exactly up to 2^24, so 99999 and 100000 stay distinct and the
        // boundary case is sharp.
        float count;
        int newTop;
    };
    // The top grows by one step per count: 2500000 against 1000000 gives 10000000. Equality
    // already counts as reaching it.
    for (Case c : {Case{100000, 99999, 100000}, Case{100000, 100000, 1000000},
                   Case{1000000, 2500000, 10000000}, Case{10000000, 10000000, 100000000}}) {
        prefs.SetInt("MAX_VIEW_COUNT", c.top);
        counter->valueOut = c.count;
        counter->EndFeature();
        EXPECT_EQ(ViewResult::MAX_VIEW_COUNT(), c.newTop) << c.top << " " << c.count;
    }
}

TEST_F(ViewRewardTest, ClaimSharesTheEarnedListWithTheNextLevel) {
    OrluManager* orlu = OrluManager::Instance();
    int called = 0;
    // Recognisable values in both hand-over fields, so that an unwanted overwrite would show.
    orlu->listKinds->push_back(Kind::face);
    orlu->idSetRewardSave = 18;
    reward->ShowRewardClaim([&] { ++called; });  // nothing earned: at once, hand-overs untouched
    EXPECT_EQ(called, 1);
    EXPECT_EQ(*orlu->listKinds, std::vector<Kind>{Kind::face});
    EXPECT_EQ(orlu->idSetRewardSave, 18);

    // 25 % of the tier earns the 10 % and 20 % milestones, so this time there is something to
    // claim.
    reward->SetTopViewCurrent(25000);
    reward->ShowRewardClaim([&] { ++called; });
    EXPECT_EQ(called, 1);                             // the popup calls it when it closes
    EXPECT_EQ(orlu->listKinds, reward->listRewards);  // one and the same list from now on
    EXPECT_EQ(orlu->idSetRewardSave, 10);
    // Clearing through the manager empties the reward's list as well, so code that uses up the
    // hand-over also changes what ViewReward holds.
    orlu->listKinds->clear();
    EXPECT_TRUE(reward->listRewards->empty());
}

TEST(SmoothDampTest, EasesTowardsTheTargetWithoutPassingIt) {
    float v = 0, x = 0, last = 0;
    for (int frame = 0; frame < 6 * 30; ++frame) {
        // v carries the speed from one call to the next and must be kept between frames, or every
        // step would start from rest.
        x = zv::SmoothDamp(x, 1000, v, 3, 1.0f / 30);
        EXPECT_GE(x, last);
        EXPECT_LE(x, 1000);
        last = x;
    }
    // Starting from rest with smooth time 3, the rate is 2/3 per second. After 6 s the exponent is
    // 4 and the remaining share is (1 + 4) * exp(-4), about 0.092, so x is near 908.
    EXPECT_NEAR(x, 1000 * (1 - 5 * std::exp(-4.0f)), 5);  // critically damped after 6 s
    float still = 0;
    EXPECT_EQ(zv::SmoothDamp(250, 1000, still, 3, 0), 250);
    // A single frame at this speed would cover over 3000 units with 10 to go. The result is
    // clamped to the target and the speed cleared, so the next call doesn't overshoot.
    float fast = 100000;  // a value already racing past the target lands on it
    EXPECT_EQ(zv::SmoothDamp(990, 1000, fast, 3, 1.0f / 30), 1000);
    EXPECT_EQ(fast, 0);
}

}  // namespace
}  // namespace zevora
