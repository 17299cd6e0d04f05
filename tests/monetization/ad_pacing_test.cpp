/*
 * Runs the ads manager against a fake mediation SDK and checks when interstitials, videos and the
 * banner may show, when a reward is paid, and which events reach analytics and attribution.
 * StartAds initialises the SDK, so state that must count at start, such as an owned pack or
 * missing fill, is set before it. Results arrive while frames run, which is why a show call is
 * usually followed by a short Run before the checks. The time of the last interstitial is static
 * and drives the pacing; a chosen fake outcome stays in force until it is changed.
 */
#include "core/global_field_utils.h"
#include "monetization/purchase_manager.h"
#include "monetization_fixture.h"
#include "services/ab_test_manager.h"

namespace zevora {
namespace {

// Adds waiting for a point on the game clock, where the fixture's Run takes a span. RunUntil stops
// at the first frame at or past the target and runs none if it has already passed. The 1e-9
// absorbs rounding: a clock a hair below 20 counts as 20 and costs no extra frame.
class AdPacingTest : public testing::MonetizationFixture {
  protected:
    // Runs frames until the game clock has reached `seconds`.
    void RunUntil(double seconds) {
        while (engine->time().time() + 1e-9 < seconds) Frame();
    }
    double Clock() const { return engine->time().time(); }
};

// The interval is 20 s. An ad opened at about 20 s and closed at about 50 s allows the next one at
// about 70 s, not at 40 s.
TEST_F(AdPacingTest, FirstInterstitialWaitsForTheIntervalAndTheNextCountsFromTheClose) {
    StartAds();
    // Hold keeps the ad on screen until FinishHeld is called, which lets the test separate the
    // time of the request from the time of the close.
    fakes.ads.interOutcome = zv::FakeAdMediation::Outcome::Hold;
    // The clock runs in whole frames; check either side of 20 s.
    AdsManager::lastTimeShowInter = 0;
    while (Clock() < 19.9) Frame();
    // Makes sure the last frame did not step over the limit, or the refusal below would be tested
    // at the wrong time.
    ASSERT_LT(Clock(), 20.0);
    EXPECT_FALSE(AdsManager::CanShowInter());
    // ShowInter is called although CanShowInter refused, to show that it applies the interval
    // itself and does not rely on its caller.
    ads->ShowInter();
    Run(0.05);
    EXPECT_EQ(fakes.ads.interShows, 0);

    RunUntil(20.0);
    EXPECT_TRUE(AdsManager::CanShowInter());
    ads->ShowInter();
    Run(0.05);
    EXPECT_EQ(fakes.ads.interShows, 1);
    EXPECT_TRUE(ads->wasPauseAppByAds);
    EXPECT_EQ(AdsManager::NUMBER_INTER_SHOW(), 1);

    // Held on screen for 30 s: the interval runs from the close, not from the request.
    Run(30);
    ASSERT_TRUE(fakes.ads.FinishHeld(false));
    Run(0.05);
    double closedAt = AdsManager::lastTimeShowInter;
    EXPECT_NEAR(closedAt, Clock(), 0.05);
    EXPECT_FALSE(AdsManager::CanShowInter());
    RunUntil(closedAt + 19.5);
    EXPECT_FALSE(AdsManager::CanShowInter());
    RunUntil(closedAt + 20.0);
    EXPECT_TRUE(AdsManager::CanShowInter());
    // The half-second routine lowered the flag after the close.
    EXPECT_FALSE(ads->wasPauseAppByAds);
}

TEST_F(AdPacingTest, LevelLockAndRemoveAdsRules) {
    StartAds();
    // 21 s is past the pacing interval, so a refusal from here on comes from the level lock or the
    // pack.
    Run(21);
    ABTestManager::SetLOCK_SHOW_INTER_BEFORE_LEVEL2(true);
    for (int level : {0, 1}) {
        GlobalFieldUtils::SetTIME_START_GAME_LEVEL(level);
        EXPECT_FALSE(AdsManager::CanShowInter()) << level;
    }
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(2);
    EXPECT_TRUE(AdsManager::CanShowInter());

    // Remove-ads: no interstitial, no resume interstitial, no banner; videos still work.
    AdsManager::SetWAS_PICK_ITEM(true);
    PurchaseManager::SetRemoveAdsPack(true);
    EXPECT_FALSE(AdsManager::CanShowInter());
    ads->ShowInter();
    ads->ShowInterResume();
    ads->ShowBanner();
    Run(0.1);
    EXPECT_EQ(fakes.ads.interShows, 0);
    // The banner was put up by StartAds, so this shows that it came down and that ShowBanner did
    // not bring it back.
    EXPECT_FALSE(fakes.ads.bannerVisible);
    bool paid = false;
    ads->ShowVideo([&] { paid = true; }, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_TRUE(paid);
}

// Checks what the SDK receives at start as well as the banner itself, then takes the banner away
// through the delivery of the pack, without a restart.
TEST_F(AdPacingTest, BannerLoadsAtInitUnlessRemoveAdsIsOwned) {
    StartAds();
    EXPECT_TRUE(fakes.ads.bannerVisible);
    EXPECT_EQ(fakes.ads.metaData.at("do_not_sell"), "false");
    EXPECT_EQ(fakes.ads.metaData.at("is_child_directed"), "false");
    // The optional tells consent that was passed on as true from consent that was never passed at
    // all.
    EXPECT_EQ(fakes.ads.consent, std::optional<bool>(true));
    EXPECT_EQ(fakes.ads.validateCalls, 1);
    EXPECT_EQ(fakes.ads.appKey, fakes.ads.adQualityKey);
    EXPECT_EQ(MediationUtils::typeBanner, zv::BannerSize::Adaptive);
    // Buying hides it at once.
    PurchaseManager::OnRemoveAdsDelivered(true);
    EXPECT_FALSE(fakes.ads.bannerVisible);
}

// Owning the pack stops the banner from being loaded, but interstitials and videos are still
// fetched. Blocking the interstitial is left to the moment of showing.
TEST_F(AdPacingTest, RemoveAdsOwnedAtStartLoadsNoBannerButStillTheFullScreenAds) {
    PurchaseManager::SetRemoveAdsPack(true);
    StartAds();
    EXPECT_EQ(fakes.ads.bannerLoads, 0);
    EXPECT_TRUE(fakes.ads.IsInterstitialReady());
    EXPECT_TRUE(fakes.ads.IsRewardedVideoAvailable());
}

TEST_F(AdPacingTest, ResumeInterstitialRules) {
    StartAds();
    // One trip to the background and back, with a few frames for the ad to open. It reports a
    // pause and a resume to the SDK whether or not an ad follows.
    auto resume = [&] {
        appEvents.SetPaused(true);
        appEvents.SetPaused(false);
        Run(0.05);
    };
    // Never picked an option: never a resume interstitial.
    resume();
    EXPECT_EQ(fakes.ads.interShows, 0);

    AdsManager::SetWAS_PICK_ITEM(true);
    // Back from a rewarded video (within half a second of its close): none.
    ads->ShowVideo([] {}, RewardFor::RefreshItem);
    Run(0.05);
    resume();
    EXPECT_EQ(fakes.ads.interShows, 0);

    // Later, and inside the pacing interval: one; the pause state reaches the SDK.
    Run(0.6);
    // The normal pacing still refuses at this point, so the ad that follows shows that the resume
    // interstitial does not wait for the interval.
    ASSERT_FALSE(AdsManager::CanShowInter());
    fakes.ads.interOutcome = zv::FakeAdMediation::Outcome::Hold;
    resume();
    EXPECT_EQ(fakes.ads.interShows, 1);
    // Three trips so far give three pairs, including the two that showed no ad.
    EXPECT_EQ(fakes.ads.pauses, (std::vector<bool>{true, false, true, false, true, false}));
    // A resume while it is on screen (flag raised) asks for no second one.
    resume();
    EXPECT_EQ(fakes.ads.interShows, 1);
    fakes.ads.FinishHeld(false);
    // 0.6 s outlasts the half second after which the flag falls, so the last refusal comes from
    // the switch and not from the ad just closed.
    Run(0.6);

    ABTestManager::SetRESUME_ADS(false);
    resume();
    EXPECT_EQ(fakes.ads.interShows, 1);
}

// The outcome is set before each kind of show: Close must leave the counter at 0, Complete must
// raise it to 1, and a further video without a callback must not raise it again.
TEST_F(AdPacingTest, RewardsArePaidOnceAndOnlyWhenWatchedThrough) {
    StartAds();
    int picks = 0;
    // Closed early: nothing paid, a new video is loaded, and the flag comes down.
    fakes.ads.rewardedOutcome = zv::FakeAdMediation::Outcome::Close;
    ads->ShowVideo([&] { ++picks; }, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(fakes.ads.IsRewardedVideoAvailable());
    // Together with the 0.1 s above this passes the half second that the flag stays up after a
    // close.
    Run(0.5);
    EXPECT_FALSE(ads->wasPauseAppByAds);

    // Watched: paid once; a second request without a callback pays the stored one... which
    // was emptied by the payment, so nothing more.
    fakes.ads.rewardedOutcome = zv::FakeAdMediation::Outcome::Complete;
    ads->ShowVideo([&] { ++picks; }, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_EQ(picks, 1);
    ads->ShowVideo(nullptr, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_EQ(picks, 1);
}

// A failed show has to clean up like a closed one: no reward, a new load, and the flag down after
// the delay.
TEST_F(AdPacingTest, AFailedRewardedShowLowersTheFlagAndReloads) {
    StartAds();
    fakes.ads.rewardedOutcome = zv::FakeAdMediation::Outcome::Fail;
    // StartAds has already loaded a video, so the count is compared with this value and not with
    // zero.
    int loadsBefore = fakes.ads.rewardedLoads;
    bool paid = false;
    ads->ShowVideo([&] { paid = true; }, RewardFor::BuySlotIdle);
    Run(0.1);
    EXPECT_FALSE(paid);
    EXPECT_GT(fakes.ads.rewardedLoads, loadsBefore);
    Run(0.5);
    EXPECT_FALSE(ads->wasPauseAppByAds) << "resume interstitials must not stay blocked";
}

TEST_F(AdPacingTest, NoVideoLowersTheFlagAndAsksForANewOne) {
    fakes.ads.fill = false;
    StartAds();
    bool paid = false;
    int loadsBefore = fakes.ads.rewardedLoads;
    ads->ShowVideo([&] { paid = true; }, RewardFor::RefreshItem);
    // No frame has run since ShowVideo, so the flag is lowered within the call and not by the
    // delayed routine.
    EXPECT_FALSE(ads->wasPauseAppByAds);
    EXPECT_GT(fakes.ads.rewardedLoads, loadsBefore);
    // Frames run before the last check so that a payment arriving late would be noticed.
    Run(0.1);
    EXPECT_FALSE(paid);
}

// Goes through a completed show, a failed one and one without revenue. The lists are compared in
// order, so a change in the sequence of events fails too.
TEST_F(AdPacingTest, InterstitialEventsReachAnalyticsAndAttribution) {
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(7);
    StartAds();
    Run(20);
    // Drops what was sent during start-up, so the lists below hold the events of this show alone.
    ClearSinks();
    ads->ShowInter();
    Run(0.1);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"af_inters_ad_eligible", "af_inters_displayed_1_times",
                                                       "af_inters_displayed", "af_inters_api_called"}));
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"Ads_Inter", "Ads_Inter_Success", "ad_impression"}));
    // The level is sent as text padded to four digits: 7 becomes 0007.
    EXPECT_EQ(AnalyticsEvent("Ads_Inter")->params, (zv::AnalyticsParams{{"Level", "0007"}}));
    EXPECT_EQ(AnalyticsEvent("Ads_Inter_Success")->params, (zv::AnalyticsParams{{"Level", "0007"}}));
    EXPECT_EQ(AnalyticsEvent("ad_impression")->params,
              (zv::AnalyticsParams{{"ad_platform", "ZevoraMediation"},
                                   {"ad_source", "fake_network"},
                                   {"ad_unit_name", "fake_interstitial"},
                                   {"ad_format", "interstitial"},
                                   {"currency", "USD"},
                                   {"value", 0.01}}));
    ASSERT_EQ(fakes.attribution.revenues().size(), 1u);
    const zv::AdRevenue& r = fakes.attribution.revenues()[0];
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.value, 0.01);
    EXPECT_EQ(r.extra, (zv::AttributionValues{{"country", "DE"},
                                              {"ad_unit", "fake_interstitial"},
                                              {"ad_type", "interstitial"},
                                              {"placement", "DefaultPlacement"},
                                              {"ecpm_payload", "fake-ecpm"}}));

    // A failed show: "Ads_Inter_Fail"; the next trigger may try at once.
    ClearSinks();
    fakes.ads.interOutcome = zv::FakeAdMediation::Outcome::Fail;
    // A time of -100 lies more than 20 s before any clock value, so the interval is over at once.
    AdsManager::lastTimeShowInter = -100;
    ads->ShowInter();
    Run(0.1);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"Ads_Inter", "Ads_Inter_Fail"}));
    // A failed show leaves the time untouched. Writing the current time here would make the
    // player's next trigger wait another 20 s.
    EXPECT_EQ(AdsManager::lastTimeShowInter, -100);

    // An impression without revenue sends neither report.
    ClearSinks();
    fakes.ads.revenue.reset();
    fakes.ads.interOutcome = zv::FakeAdMediation::Outcome::Complete;
    ads->ShowInter();
    Run(0.1);
    EXPECT_EQ(AnalyticsEvent("ad_impression"), nullptr);
    EXPECT_TRUE(fakes.attribution.revenues().empty());
}

// The count starts at 20, so this show is number 21. The counter and the plain events go on, and
// only the event with the number in its name is left out.
TEST_F(AdPacingTest, NumberedInterstitialEventStopsAfterTwenty) {
    StartAds();
    AdsManager::SetNUMBER_INTER_SHOW(20);
    AdsManager::lastTimeShowInter = -100;
    ClearSinks();
    ads->ShowInter();
    fakes.ads.fill = false;  // the reload after this one finds nothing
    Run(0.1);
    EXPECT_EQ(AdsManager::NUMBER_INTER_SHOW(), 21);
    auto names = Attribution();
    EXPECT_NE(std::find(names.begin(), names.end(), "af_inters_ad_eligible"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "af_inters_displayed"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "af_inters_displayed_21_times"), names.end());
    // Nothing ready: the request does not count.
    AdsManager::lastTimeShowInter = -100;
    Run(0.1);
    ads->ShowInter();
    // With nothing loaded the request returns without raising the counter, and the flag is down as
    // soon as the call ends.
    EXPECT_EQ(AdsManager::NUMBER_INTER_SHOW(), 21);
    EXPECT_FALSE(ads->wasPauseAppByAds);
}

// The purpose is sent as the enumerator's name and the level as four digits, 12 becoming 0012. The
// earn event comes last, after the impression, and carries the same parameters as the success
// event.
TEST_F(AdPacingTest, RewardedEventsCarryThePurposeAndTheLevel) {
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(12);
    StartAds();
    ClearSinks();
    ads->ShowVideo([] {}, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"af_rewarded_ad_eligible", "af_rewarded_ad_displayed",
                                                       "af_rewarded_api_called"}));
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"Ads_Reward_Success", "ad_impression", "Ads_Reward_Earn"}));
    zv::AnalyticsParams expected{{"RewardFor", "PickAdsItem"}, {"Level", "0012"}};
    EXPECT_EQ(AnalyticsEvent("Ads_Reward_Success")->params, expected);
    EXPECT_EQ(AnalyticsEvent("Ads_Reward_Earn")->params, expected);
}

}  // namespace
}  // namespace zevora
