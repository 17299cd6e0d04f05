/*
 * Drives purchases, the app-open ad and the consent flow against the fake services of
 * MonetizationFixture. A test scripts a fake's outcome, adds the components to the managers object
 * and runs a few frames, since answers arrive as frames pass. It then reads the result from the
 * saved flags, the fakes' counters, the time scale or the captured events. Scripting has to come
 * before the step that asks the service, or the fake answers with its earlier setting.
 */
#include "core/global_field_utils.h"
#include "flow/loading_panel.h"
#include "monetization/app_open_ad_controller.h"
#include "monetization/consent_manager.h"
#include "monetization/purchase_manager.h"
#include "monetization/purchaser.h"
#include "monetization_fixture.h"
#include "services/ab_test_manager.h"

namespace zevora {
namespace {

// Adds no store component by itself: a test first sets what the store owns or whether it
// initialises, then calls StartStore.
class StoreTest : public testing::MonetizationFixture {
  protected:
    // The purchase side as the scene holds it; its first frame registers and initialises.
    void StartStore() {
        purchaser = managers->AddComponent<Purchaser>();
        purchases = managers->AddComponent<PurchaseManager>();
        Run(0.1);
    }
    Purchaser* purchaser = nullptr;
    PurchaseManager* purchases = nullptr;
};

TEST_F(StoreTest, OwnedProductsAreDeliveredAtStartAndAcknowledgedOnlyOnceGranted) {
    // The bool is the acknowledged state. It starts false and has to turn true by itself during
    // StartStore, without a purchase call.
    fakes.store.owned = {{"Special_Offer", false}};
    StartStore();
    // The one product sets two flags: the special offer includes remove-ads.
    EXPECT_TRUE(PurchaseManager::RemoveAdsPack());
    EXPECT_TRUE(PurchaseManager::SpecialOffer());
    EXPECT_TRUE(fakes.store.owned.at("Special_Offer")) << "granted, so acknowledged";
    // A product the game does not know stays pending at the store.
    EXPECT_EQ(purchaser->ProcessPurchase("Gold_Pack"), Purchaser::PurchaseProcessingResult::Pending);
}

TEST_F(StoreTest, BuyingRunsTheFixedThenTheRuntimeCallbackAndCancelCallsNothing) {
    StartStore();
    EXPECT_EQ(PurchaseManager::GetPrice("Special_Offer"), "$2.99");
    std::vector<bool> results;
    fakes.store.outcome = zv::FakeStore::Outcome::Cancel;
    // The cancelled request leaves no result behind, so the single true expected after the next
    // purchase comes from that purchase alone.
    purchases->PurchaseRemoveAds([&](bool ok) { results.push_back(ok); }, false);
    Run(0.1);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(PurchaseManager::RemoveAdsPack());

    fakes.store.outcome = zv::FakeStore::Outcome::Ok;
    purchases->PurchaseRemoveAds(
        [&](bool ok) {
            results.push_back(ok);
            EXPECT_TRUE(PurchaseManager::RemoveAdsPack()) << "the product's own callback grants first";
        },
        false);
    Run(0.1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(PurchaseManager::RemoveAdsPack());
    // The grant goes one way: the offer includes remove-ads, but remove-ads does not bring the
    // offer.
    EXPECT_FALSE(PurchaseManager::SpecialOffer()) << "remove-ads alone";
    // A second delivery changes no flag and runs the stored runtime callback again.
    EXPECT_EQ(purchaser->ProcessPurchase("Remove_Ads"), Purchaser::PurchaseProcessingResult::Complete);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    // A request with no callback removes the stored one.
    purchases->PurchaseRemoveAds(nullptr, false);
    EXPECT_EQ(purchaser->productCallbackRuntimeDict.count("Remove_Ads"), 0u);
}

TEST_F(StoreTest, BeforeInitialisationThereIsNoPriceAndBuyingOnlyLogs) {
    fakes.store.initOk = false;
    StartStore();
    EXPECT_EQ(PurchaseManager::GetPrice("Special_Offer"), "");
    bool called = false;
    // With the store not initialised the callback is not even called with false, so a caller
    // waiting for it hears nothing; the log line is the visible result.
    purchases->PurchaseSpecialOffer([&](bool) { called = true; }, false);
    Run(0.1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
}

class AppOpenTest : public testing::MonetizationFixture {
  protected:
    AppOpenTest() {
        controller = managers->AddComponent<AppOpenAdController>();
        zv::prefs().SetString(LoadingPanel::KEY_FIRST_OPEN_NEW, "first_open");  // a returning player
    }
    AppOpenAdController* controller = nullptr;
    // Counts runs of the close callback, so a test sees a missing run as well as a double one.
    int closes = 0;
};

TEST_F(AppOpenTest, ShowsWhenLoadedAndRunsTheCallbackAtTheEndOfTheCloseFrame) {
    controller->LoadAppOpenAd();
    Run(0.05);
    ASSERT_TRUE(controller->IsAdAvailable());
    controller->OnCloseOrLoadFalseOpenAds([&] { ++closes; });
    controller->OnCloseOrLoadFalseOpenAds(nullptr);  // an empty one keeps the first
    // Hold keeps the ad on screen until CloseHeld, which lets the test look at the state between
    // show and close.
    fakes.appOpenAds.outcome = zv::FakeAppOpenAds::Outcome::Hold;
    controller->ShowAppOpenAd();
    Run(0.05);
    EXPECT_TRUE(fakes.appOpenAds.showing);
    EXPECT_EQ(closes, 0);
    fakes.appOpenAds.CloseHeld();
    Run(0.05);
    EXPECT_EQ(closes, 1);
    // The callback was used up by the first close and no second ad is shown, so both counters stay
    // at 1.
    controller->ShowAppOpenAd();  // over: nothing more
    Run(0.05);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(fakes.appOpenAds.shows, 1);

    // The paid event: revenue in single precision, straight to both sinks.
    const zv::CapturedAnalyticsEvent* e = AnalyticsEvent("ad_impression");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->params.size(), 6u);
    EXPECT_EQ(e->params[0], zv::AnalyticsParam("ad_format", "Open Ads"));
    EXPECT_EQ(e->params[3], zv::AnalyticsParam("currency", "USD"));
    EXPECT_EQ(e->params[4].name, "value");
    // The division is done in float and widened afterwards. The same division in double gives
    // slightly different digits, which EXPECT_DOUBLE_EQ, allowing about four units in the last
    // place, would refuse.
    EXPECT_DOUBLE_EQ(std::get<double>(e->params[4].value), static_cast<double>(1234567.0f / 1000000.0f));
    ASSERT_EQ(fakes.attribution.revenues().size(), 1u);
    // The tolerance leaves room for single precision, whose steps near 1.23 are about 0.00000012.
    EXPECT_NEAR(fakes.attribution.revenues()[0].value, 1.234567, 1e-6);
}

TEST_F(AppOpenTest, ALoadedAdExpiresAfterFourHours) {
    controller->LoadAppOpenAd();
    Run(0.05);
    ASSERT_TRUE(controller->IsAdAvailable());
    // Four hours are 14400 seconds. The checks fall at about 14399 and 14401, far enough from the
    // limit that the 0.05 seconds already run do not matter.
    clock.Advance(4 * 3600 - 1);
    EXPECT_TRUE(controller->IsAdAvailable());
    clock.Advance(2);
    EXPECT_FALSE(controller->IsAdAvailable());
}

TEST_F(AppOpenTest, NothingToShowOrAFailedShowGoesOnAtOnce) {
    // Remote setting off: no load, and the loading screen goes on at once.
    ABTestManager::SetSHOW_OPEN_ADS(false);
    controller->LoadAppOpenAd();
    Run(0.05);
    EXPECT_EQ(fakes.appOpenAds.loads, 0);
    controller->OnCloseOrLoadFalseOpenAds([&] { ++closes; });
    controller->ShowAppOpenAd();
    // No Run comes between the show and this check: with no ad loaded the callback runs inside
    // ShowAppOpenAd, not at the end of a frame.
    EXPECT_EQ(closes, 1);

    // A full-screen failure after the show runs the stored callback like a close.
    ABTestManager::SetSHOW_OPEN_ADS(true);
    controller->LoadAppOpenAd();
    Run(0.05);
    fakes.appOpenAds.outcome = zv::FakeAppOpenAds::Outcome::Fail;
    // The first callback has already run, so a new one is stored here; the count going from 1 to 2
    // shows that it ran exactly once.
    controller->OnCloseOrLoadFalseOpenAds([&] { ++closes; });
    controller->ShowAppOpenAd();
    Run(0.05);
    EXPECT_EQ(closes, 2);
}

class ConsentTest : public testing::MonetizationFixture {
  protected:
    // Adds the app-open controller along with the consent manager. The consent flow then starts by
    // itself in the frames that follow, so the fake's answers must be set before the next Run.
    void StartConsent() {
        managers->AddComponent<AppOpenAdController>();
        consent = managers->AddComponent<ConsentManager>();
    }
    ConsentManager* consent = nullptr;
};

TEST_F(ConsentTest, OutsideAConsentRegionAdvertisingStartsRightAfterTheDismissal) {
    StartConsent();
    Run(0.1);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    // No form was needed, yet advertising still starts: it waits for the consent flow to finish,
    // not for a form to be answered.
    EXPECT_EQ(fakes.consent.formsShown, 0);
    EXPECT_TRUE(fakes.ads.initialized);
    EXPECT_FALSE(fakes.consent.lastRequest->tagUnderAgeOfConsent);
}

TEST_F(ConsentTest, TheFormFreezesTheWorldAndARefusalStartsNoAdvertising) {
    fakes.consent.required = true;
    // Hold leaves the form open, so the frozen time scale can be seen before the answer is given.
    fakes.consent.answer = zv::FakeConsent::Answer::Hold;
    StartConsent();
    Run(0.1);
    EXPECT_TRUE(fakes.consent.formShowing);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    fakes.consent.AnswerHeld(false);
    Run(0.1);
    // A refusal must still unfreeze the game; only the advertising start is left out.
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_FALSE(fakes.ads.initialized);
    EXPECT_EQ(fakes.appOpenAds.loads, 0);
    // Rewarded requests then find nothing.
    bool paid = false;
    ads->ShowVideo([&] { paid = true; }, RewardFor::PickAdsItem);
    Run(0.1);
    EXPECT_FALSE(paid);
}

TEST_F(ConsentTest, AcceptedOrFailedStepsStartAdvertising) {
    struct Case {
        bool required;
        const char* failAt;
    };
    // A failed update or a failed form counts as permission to go on, unlike the refusal in the
    // test above.
    for (Case c : {Case{true, ""}, Case{false, "update"}, Case{true, "form"}}) {
        SCOPED_TRACE(c.failAt);
        // Reset on each pass, or the true left by the pass before would satisfy the check.
        fakes.ads.initialized = false;
        fakes.consent.required = c.required;
        fakes.consent.failAt = c.failAt;
        // The first pass creates the component, which starts the flow itself; later passes run the
        // flow again on the same component through Init.
        consent ? consent->Init() : StartConsent();
        Run(0.1);
        EXPECT_TRUE(fakes.ads.initialized);
        EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    }
}

TEST_F(ConsentTest, DebugModeAsksAsInTheEconomicArea) {
    StartConsent();
    consent->_isDebug = true;
    consent->_testDeviceIds = {"HASHED-1"};
    // The debug fields are set after the component is added, so Init is called by hand to make a
    // request that carries them.
    consent->Init();
    Run(0.1);
    EXPECT_TRUE(fakes.consent.lastRequest->debugGeographyEea);
    EXPECT_EQ(fakes.consent.lastRequest->testDeviceIds, std::vector<std::string>{"HASHED-1"});
}

}  // namespace
}  // namespace zevora
