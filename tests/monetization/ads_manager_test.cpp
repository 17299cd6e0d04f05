/*
 * Exercises the rewarded-video path of AdsManager without an advertising SDK. The adapter is a
 * static pointer, so a test points it at a local object that records requests, and calls
 * OnRewarded itself to play the part of the payment. Run moves game time, which the pause flag
 * needs to come down.
 */
#include "monetization/ads_manager.h"

#include "support/game_fixture.h"

namespace zevora {
namespace {

class CountingAds : public IAds {
  public:
    void InitMediation() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowVideo(RewardFor r) override { requests.push_back(r); }
    void ShowInter() override {}
    std::vector<RewardFor> requests;
};

using AdsManagerTest = testing::GameFixture;

TEST_F(AdsManagerTest, WithoutAnAdapterNothingShowsAndNothingPays) {
    AdsManager* ads = AdsManager::Instance();
    bool paid = false;
    ads->ShowVideo([&] { paid = true; }, RewardFor::PickAdsItem);
    Run(2);
    EXPECT_FALSE(paid);
    EXPECT_FALSE(ads->wasPauseAppByAds);
}

TEST_F(AdsManagerTest, CallbackRunsOnceOnPaymentAndLaterRequestsReplaceIt) {
    CountingAds adapter;
    AdsManager::adsMediation = &adapter;
    AdsManager* ads = AdsManager::Instance();
    int first = 0, second = 0;
    ads->ShowVideo([&] { ++first; }, RewardFor::PickAdsItem);
    EXPECT_TRUE(ads->wasPauseAppByAds);
    ads->ShowVideo([&] { ++second; }, RewardFor::RefreshItem);
    // Both requests reached the adapter, but the second had already replaced the stored callback,
    // so this payment runs `second` alone.
    ads->OnRewarded();
    ads->OnRewarded();  // a later payment without a request runs nothing
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(adapter.requests, (std::vector<RewardFor>{RewardFor::PickAdsItem, RewardFor::RefreshItem}));
    // A request without a callback keeps the stored one.
    ads->ShowVideo([&] { ++first; }, RewardFor::PickAdsItem);
    ads->ShowVideo(nullptr, RewardFor::PickAdsItem);
    ads->OnRewarded();
    EXPECT_EQ(first, 1);
    // The flag comes down half a second of game time after the payment.
    EXPECT_TRUE(ads->wasPauseAppByAds);
    Run(0.4);
    EXPECT_TRUE(ads->wasPauseAppByAds);
    // 0.4 and then 0.6 seconds in total lie on either side of the half second, so frame rounding
    // does not decide the result.
    Run(0.2);
    EXPECT_FALSE(ads->wasPauseAppByAds);
}

TEST_F(AdsManagerTest, PickMarkIsOneWay) {
    EXPECT_FALSE(AdsManager::WAS_PICK_ITEM());
    // The argument is ignored: passing false still sets the mark, and it is saved as a string, not
    // as a number.
    AdsManager::SetWAS_PICK_ITEM(false);
    EXPECT_TRUE(AdsManager::WAS_PICK_ITEM());
    EXPECT_EQ(prefs.Saved().at("WAS_PICK_ITEM11"), zv::PrefValue(std::string("W")));
}

}  // namespace
}  // namespace zevora
