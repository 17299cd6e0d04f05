/*
 * Checks how PurchaseManager's static ownership flags reach the saved preferences and how granting
 * remove-ads reaches the banner. The adapter reads the flag back from inside HideBanner, which
 * turns the order of the two steps into a value the test can compare.
 */
#include "monetization/purchase_manager.h"

#include "monetization/ads_manager.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// Records whether the remove-ads flag was already stored when the banner was hidden.
class BannerAds : public IAds {
  public:
    void InitMediation() override {}
    void ShowBanner() override {}
    void HideBanner() override { flagsAtHide.push_back(PurchaseManager::RemoveAdsPack()); }
    void ShowVideo(RewardFor) override {}
    void ShowInter() override {}
    std::vector<bool> flagsAtHide;
};

using PurchaseManagerTest = testing::GameFixture;

TEST_F(PurchaseManagerTest, OwnedFlagsAreSavedAndGrantingRemoveAdsHidesTheBannerFirst) {
    BannerAds adapter;
    AdsManager::adsMediation = &adapter;
    EXPECT_FALSE(PurchaseManager::RemoveAdsPack());
    EXPECT_FALSE(PurchaseManager::SpecialOffer());

    PurchaseManager::SetRemoveAdsPack(true);
    // One entry means one hide, and false means the flag was not stored yet; storing first would
    // record true.
    EXPECT_EQ(adapter.flagsAtHide, (std::vector<bool>{false}));
    EXPECT_TRUE(PurchaseManager::RemoveAds());
    EXPECT_EQ(prefs.Saved().at("REMOVE_ADS"), zv::PrefValue(int32_t{1}));

    PurchaseManager::SetSpecialOffer(true);
    EXPECT_EQ(prefs.Saved().at("SpecialOffer1"), zv::PrefValue(int32_t{1}));

    PurchaseManager::SetRemoveAdsPack(false);  // clearing shows nothing again
    EXPECT_EQ(adapter.flagsAtHide.size(), 1u);
    EXPECT_FALSE(PurchaseManager::RemoveAdsPack());
    // Clearing removes the key from the saved preferences instead of storing 0.
    EXPECT_EQ(prefs.Saved().count("REMOVE_ADS"), 0u);
}

}  // namespace
}  // namespace zevora
