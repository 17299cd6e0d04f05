// The desktop sandboxes of the ad network, the store and consent, used through their own
// on-screen buttons as a player would.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/log.h"
#include "platform/sandbox/sandbox_ad_mediation.h"
#include "platform/sandbox/sandbox_consent.h"
#include "platform/sandbox/sandbox_reachability.h"
#include "platform/sandbox/sandbox_settings.h"
#include "platform/sandbox/sandbox_store.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

// Turns each callback into a word in one list, so a test can compare the order of events as well
// as their presence.
class Listener : public IAdMediationListener {
  public:
    void OnInitialized() override { events.push_back("init"); }
    void OnRewardedAvailable() override { events.push_back("rewarded ready"); }
    void OnRewardedPaid() override { events.push_back("paid"); }
    void OnRewardedClosed() override { events.push_back("rewarded closed"); }
    void OnInterstitialReady() override { events.push_back("inter ready"); }
    void OnInterstitialClosed() override { events.push_back("inter closed"); }
    void OnRewardedUnavailable() override { events.push_back("rewarded unavailable"); }
    std::vector<std::string> events;
};

class SandboxMonetizationTest : public ::testing::Test {
  protected:
    // Echo is switched off per test and restored in the destructor, which also runs when an ASSERT
    // leaves the test body early.
    SandboxMonetizationTest() { Log::SetEchoToStderr(false); }
    ~SandboxMonetizationTest() override { Log::SetEchoToStderr(true); }
    // The tests step over time limits with this, for instance 4.9 seconds and then 0.2 more around
    // a five-second countdown.
    void Run(double seconds) { engine.Run(seconds, 60); }
    // An object of an overlay by its root's name and a path below it; null when absent.
    SceneObject* Find(const std::string& root, const std::string& path = "") {
        // Roots waiting for destruction are skipped, so an overlay that was just closed counts as
        // absent and a new one with the same name can be found behind it.
        for (size_t i = 0; i < engine.scene().rootCount(); ++i) {
            SceneObject* r = engine.scene().root(i);
            if (r->name() == root && !r->destroyPending()) return path.empty() ? r : r->Find(path);
        }
        return nullptr;
    }
    // Clicks the button directly, without a pointer position, but insists that it is there and
    // active in the hierarchy. ASSERT returns from this helper alone; the calling test goes on
    // with the failure recorded.
    void Tap(const std::string& root, const std::string& button) {
        SceneObject* o = Find(root, button);
        ASSERT_NE(o, nullptr) << root << "/" << button;
        ASSERT_TRUE(o->activeInHierarchy()) << root << "/" << button;
        o->Get<Button>()->Click();
    }

    sdktest::ScratchDir dir;
    ManualClock clock;
    Engine engine{clock};
};

// The first video is closed after 2 seconds and must not pay. The second has paid nothing after
// 4.9 seconds and has paid after 5.1, while still open.
TEST_F(SandboxMonetizationTest, RewardedVideoPaysOnlyWhenItsCountdownRanOut) {
    SandboxAdMediation ads(dir.path(), {});
    Listener l;
    ads.SetListener(&l);
    ads.Init("key");
    ads.LoadRewardedVideo();
    // Loading takes engine time, so the video is looked for 1.1 seconds after the request and not
    // straight away.
    Run(1.1);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    Run(2);
    Tap("SandboxRewarded", "BtnCloseAd");
    Run(0.1);
    EXPECT_EQ(l.events, (std::vector<std::string>{"init", "rewarded ready", "rewarded closed"}));
    EXPECT_EQ(Find("SandboxRewarded"), nullptr);

    ads.LoadRewardedVideo();
    Run(1.1);
    ads.ShowRewardedVideo();
    Run(4.9);
    // The last event is still the one from loading, so no payment has come early.
    EXPECT_EQ(l.events.back(), "rewarded ready");
    Run(0.2);
    EXPECT_EQ(l.events.back(), "paid");
    Tap("SandboxRewarded", "BtnCloseAd");
    // No Run in between: the close event is sent during the tap.
    EXPECT_EQ(l.events.back(), "rewarded closed");
    std::ifstream in(dir / "ad_impressions.jsonl");
    std::string line;
    int count = 0;
    while (std::getline(in, line)) ++count;
    // One line for each video shown, including the one that was closed unpaid.
    EXPECT_EQ(count, 2);
}

TEST_F(SandboxMonetizationTest, InterstitialOffersItsCloseButtonAfterTwoSeconds) {
    SandboxAdMediation ads(dir.path(), {});
    Listener l;
    ads.SetListener(&l);
    ads.LoadInterstitial();
    Run(1);
    ads.ShowInterstitial();
    Run(1.9);
    // The button exists from the start but is switched off, so Find returns it at 1.9 seconds; at
    // 2.1 it can be tapped.
    EXPECT_FALSE(Find("SandboxInterstitial", "BtnCloseAd")->activeSelf());
    Run(0.2);
    Tap("SandboxInterstitial", "BtnCloseAd");
    EXPECT_EQ(l.events.back(), "inter closed");

    // With filling off, a load request is answered by "unavailable". A second listener keeps this
    // apart from the events above.
    SandboxSettings noFill;
    noFill.adsFill = false;
    SandboxAdMediation empty(dir.path(), noFill);
    Listener l2;
    empty.SetListener(&l2);
    empty.LoadRewardedVideo();
    Run(1);
    EXPECT_EQ(l2.events, std::vector<std::string>{"rewarded unavailable"});
}

TEST_F(SandboxMonetizationTest, StoreKeepsOwnedProductsAndDeliversThemAgainAtTheNextStart) {
    std::vector<ProductDefinition> catalogue{{"Remove_Ads", ProductType::NonConsumable, "id.remove"}};
    std::vector<std::string> delivered;
    // Called for new purchases and again for owned products at a later start, so a handler must
    // cope with receiving the same id twice.
    auto handler = [&](const std::string& id) {
        delivered.push_back(id);
        return true;
    };
    {
        SandboxStore store(dir.path(), {}, nullptr);
        store.Initialize(catalogue, nullptr, handler);
        Run(0.5);
        ASSERT_TRUE(store.IsInitialized());
        EXPECT_EQ(store.Product("Remove_Ads")->localizedPriceString, "$2.99");
        // True means that the purchase was started, not that it was paid: here the dialog is
        // cancelled and nothing is delivered.
        ASSERT_TRUE(store.Purchase("Remove_Ads"));
        Tap("SandboxStoreDialog", "BtnStoreCancel");
        Run(0.1);
        EXPECT_TRUE(delivered.empty());
        ASSERT_TRUE(store.Purchase("Remove_Ads"));
        Tap("SandboxStoreDialog", "BtnStoreBuy");
        // Delivered during the tap, before another frame has run.
        EXPECT_EQ(delivered, std::vector<std::string>{"Remove_Ads"});
    }
    // Same directory, new object: the ownership comes from what the first store left on disk, and
    // Initialize leads to the second delivery without a purchase.
    SandboxStore again(dir.path(), {}, nullptr);
    again.Initialize(catalogue, nullptr, handler);
    Run(0.5);
    EXPECT_EQ(delivered, (std::vector<std::string>{"Remove_Ads", "Remove_Ads"}));

    // Offline: the dialog says so and nothing is delivered.
    SandboxReachability offline("off");
    SandboxStore cut(dir.path(), {}, &offline);
    cut.Initialize(catalogue, nullptr, handler);
    Run(0.5);
    // Forgets whatever start-up delivered, so the final check speaks for the offline purchase
    // alone.
    delivered.clear();
    ASSERT_TRUE(cut.Purchase("Remove_Ads"));
    // The offline dialog is dismissed through BtnOK, not through the buy and cancel buttons used
    // above.
    Tap("SandboxStoreDialog", "BtnOK");
    EXPECT_TRUE(delivered.empty());
}

TEST_F(SandboxMonetizationTest, ConsentFormAsksInTheRegionOnceAndRemembersTheAnswer) {
    SandboxSettings eea;
    eea.consentRegion = "eea";
    std::vector<std::string> steps;
    // Both consent callbacks report through this: an empty optional becomes "ok", otherwise the
    // error text is kept.
    auto note = [&](const std::optional<std::string>& e) { steps.push_back(e ? *e : "ok"); };
    {
        SandboxConsent consent(dir.path(), eea, nullptr);
        consent.RequestInfoUpdate({}, note);
        Run(0.1);
        consent.LoadAndShowFormIfRequired(note);
        Run(0.1);
        // One "ok" so far, from the update. The form's callback waits until the player has
        // answered.
        EXPECT_EQ(steps, std::vector<std::string>{"ok"});
        EXPECT_FALSE(consent.CanRequestAds());
        Tap("SandboxConsentForm", "BtnRefuse");
        // Refusing is a valid answer and not an error, so it adds an "ok" while ads stay barred.
        EXPECT_EQ(steps, (std::vector<std::string>{"ok", "ok"}));
        EXPECT_FALSE(consent.CanRequestAds());
        EXPECT_TRUE(consent.PrivacyOptionsRequired());
        // The privacy form opens again after an answer and can turn a refusal into acceptance.
        consent.ShowPrivacyOptionsForm(note);
        Tap("SandboxConsentForm", "BtnAccept");
        EXPECT_TRUE(consent.CanRequestAds());
    }
    // A new object on the same directory finds the stored acceptance, so the form stays away and
    // ads are allowed.
    SandboxConsent later(dir.path(), eea, nullptr);
    later.RequestInfoUpdate({}, note);
    Run(0.1);
    later.LoadAndShowFormIfRequired(note);
    Run(0.1);
    EXPECT_EQ(Find("SandboxConsentForm"), nullptr) << "answered before";
    EXPECT_TRUE(later.CanRequestAds());

    // Outside the region only the debug geography asks; without network the update fails.
    SandboxReachability offline("off");
    // A subfolder of its own, so the acceptance stored above cannot influence this part.
    SandboxConsent elsewhere(dir.path() + "/nowhere", {}, &offline);
    steps.clear();
    elsewhere.RequestInfoUpdate({}, note);
    Run(0.1);
    EXPECT_EQ(steps, std::vector<std::string>{"sandbox: no network"});
    // The failed update does not bar ads where no consent is needed.
    EXPECT_TRUE(elsewhere.CanRequestAds());
    ConsentRequest debug;
    debug.debugGeographyEea = true;
    elsewhere.RequestInfoUpdate(debug, note);
    // Read without a Run: the debug geography bars ads as soon as the request is made.
    EXPECT_FALSE(elsewhere.CanRequestAds());
}

TEST_F(SandboxMonetizationTest, SettingsFileOverridesTheDefaultsAndABrokenOneIsReported) {
    {
        // The braces close the stream, so the text is flushed before Load reads the file.
        std::ofstream out(dir / "sandbox_settings.json");
        out << R"({"ads":{"fill":false,"revenue":0.5},"network":"off","store":{"prices":{"Remove_Ads":"$1"}}})";
    }
    SandboxSettings s = SandboxSettings::Load(dir.path());
    EXPECT_FALSE(s.adsFill);
    EXPECT_DOUBLE_EQ(s.adsRevenue, 0.5);
    EXPECT_EQ(s.network, "off");
    EXPECT_EQ(s.storePrices.at("Remove_Ads"), "$1");
    EXPECT_EQ(SandboxReachability(s.network).Reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(SandboxReachability("on").Reachability(), NetworkReachability::ViaLocalArea);

    LogCapture log;
    {
        std::ofstream out(dir / "sandbox_settings.json");
        out << "{ not json";
    }
    // The new text replaced the old file, and adsFill is true again: Load starts from the defaults
    // and keeps nothing from the earlier settings.
    s = SandboxSettings::Load(dir.path());
    EXPECT_TRUE(s.adsFill);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "SANDBOX: " + (dir / "sandbox_settings.json") +
                                          " is not a JSON object - using the default sandbox settings"));
}

}  // namespace
}  // namespace zv
