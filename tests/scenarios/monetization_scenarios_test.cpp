// Advertising, purchases, the special offer and consent on the real game, driven through
// the player's taps and the fakes' script words.
#include <algorithm>

#include "monetization/gift_coin_panel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// A returning player past the first level's tutorial, on the play screen.
const char* kReturningPlayer = R"(
pref set FIRST_USER int 1
pref set PLAY_FIRST_TIME_LR int 1
pref set TIME_START_GAME_LEVEL int 3
pref set FIRST_OPEN_NEW string first_open
pref save
restart
wait 4
)";

// Gives an empty string when the popup is absent, hidden or has no text, so a missing notice shows
// up as a failed comparison instead of a null dereference. Otherwise it reads the first text found
// among the popup's children.
std::string NoticeText(GameHarness& h) {
    zv::SceneObject* popup = h.Find("Popups/NotEnoughMoneyPopup");
    if (!popup || !popup->activeInHierarchy()) return "";
    zv::Text* t = popup->GetInChildren<zv::Text>();
    return t ? t->text : "";
}

// The sprite's name stands for the piece on the card. Any missing link, from the icon object to
// its sprite, gives an empty string.
std::string IconOf(GameHarness& h, const std::string& card) {
    zv::SceneObject* icon = h.Find("Gameplay/" + card + "/Icon");
    auto* img = icon ? icon->Get<zv::Image>() : nullptr;
    return img && img->sprite ? img->sprite->name : "";
}

// The pair is compared as the two icon names joined together, so a change on either card counts as
// a redeal. The same starting pair serves both comparisons: it must survive the video closed early
// and differ after the one watched to the end.
TEST(MonetizationScenario, RefreshPaysOnlyAWatchedVideoAndNoVideoSaysWhy) {
    GameHarness h;
    h.Script(kReturningPlayer);
    ASSERT_TRUE(h.Active("Gameplay/BtnRefresh"));
    auto state = h.State();
    EXPECT_TRUE(state["services"]["ads"]["initialized"]);
    EXPECT_TRUE(state["services"]["ads"]["bannerVisible"]);
    std::string left = IconOf(h, "LeftOption"), right = IconOf(h, "RightOption");

    // Closed early: nothing redealt.
    h.Script("fake ads rewarded hold\ntap BtnRefresh\nwait 0.1\nfake ads close\nwait 1.5");
    EXPECT_EQ(IconOf(h, "LeftOption") + IconOf(h, "RightOption"), left + right);
    // Watched to the end: a new pair.
    // (No fill from here on: the reload after this video finds nothing.)
    h.Script("fake ads rewarded watch\ntap BtnRefresh\nfake ads fill off\nwait 1.5");
    EXPECT_NE(IconOf(h, "LeftOption") + IconOf(h, "RightOption"), left + right);

    // No video: a short notice instead of a dim screen, and it names a missing network.
    h.Script("wait 2\ntap BtnRefresh\nwait 0.2");
    EXPECT_EQ(NoticeText(h), "No Video Available!");
    // Fill is still off from the step above, so both reasons for having no video hold at once, and
    // the missing network is the one that must be named.
    h.Script("wait 3\nfake network off\ntap BtnRefresh\nwait 0.2");
    EXPECT_EQ(NoticeText(h), "No Internet!");
}

// Ownership is checked in three places: the banner, the store's acknowledged record and the button
// that sold it. The restart then removes the local flag to show that the store's record alone is
// enough to bring it back.
TEST(MonetizationScenario, NoAdsPurchaseRemovesBannerAndInterstitialsAndSurvivesARestart) {
    GameHarness h;
    h.Script(kReturningPlayer);
    // Cancelled: nothing changes.
    h.Script("fake store purchase cancel\ntap BtnRemoveAds\nwait 0.5");
    EXPECT_TRUE(h.Active("Gameplay/Top/BtnRemoveAds"));
    h.Script("fake store purchase ok\ntap BtnRemoveAds\nwait 0.5");
    auto state = h.State();
    EXPECT_FALSE(state["services"]["ads"]["bannerVisible"]);
    EXPECT_EQ(state["services"]["store"]["owned"]["Remove_Ads"], "acknowledged");
    EXPECT_FALSE(h.Active("Gameplay/Top/BtnRemoveAds"));

    // A new start with the flag gone, as after a reinstall: the store delivers it again;
    // still no banner, no interstitial, no app-open ad.
    int appOpenShows = state["services"]["appopen"]["shows"];
    h.Script("pref delete REMOVE_ADS\npref save\nrestart\nwait 4\napp pause\napp resume\nwait 1");
    state = h.State();
    EXPECT_EQ(h.game->prefs().GetInt("REMOVE_ADS", 0), 1) << "delivered again at start";
    EXPECT_FALSE(state["services"]["ads"]["bannerVisible"]);
    EXPECT_EQ(state["services"]["ads"]["interShows"], 0);
    // Compared with the count taken before the restart, not with zero, because only a showing
    // after the restart would break the rule.
    EXPECT_EQ(state["services"]["appopen"]["shows"], appOpenShows);
    EXPECT_FALSE(h.Active("Gameplay/Top/BtnRemoveAds"));
}

// A sold set waits as SET_n holding n and turns to 0 once it has been dealt; the default of -1
// tells a key that was never written from both. Sets go out from the highest number down: 23 at
// the purchase, 22 after the first restart, 21 after the second.
TEST(MonetizationScenario, SpecialOfferSellsItsSetsAndTheNextLevelsDealThem) {
    GameHarness h;
    h.Script(kReturningPlayer);
    ASSERT_TRUE(h.Active("Gameplay/Top/BtnSpecialOffer"));
    h.Script("tap BtnSpecialOffer\nwait 0.6");
    ASSERT_TRUE(h.Active("Popups/GiftCoinPanel"));
    h.Script("tap BtnBuy\nwait 0.3");
    EXPECT_EQ(NoticeText(h), "Purchase Success!");
    auto& prefs = h.game->prefs();
    EXPECT_EQ(prefs.GetInt("REMOVE_ADS", 0), 1);
    EXPECT_EQ(prefs.GetInt("SpecialOffer1", 0), 1);
    auto names = h.AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Open_popup_special"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Purchase_Special_Offer"), 1);
    // The refreshed pair takes 23; the next two levels take 22 and 21.
    EXPECT_EQ(prefs.GetInt("SET_23", -1), 0);
    EXPECT_EQ(prefs.GetInt("SET_22", -1), 22);
    h.Script("wait 3\nrestart\nwait 4");
    // Prefs are fetched again through the game after each restart, so these checks do not rely on
    // the reference taken before it.
    EXPECT_EQ(h.game->prefs().GetInt("SET_22", -1), 0);
    EXPECT_EQ(h.game->prefs().GetInt("SET_21", -1), 21);
    h.Script("restart\nwait 4");
    EXPECT_EQ(h.game->prefs().GetInt("SET_21", -1), 0);
    // The button may be inactive or merely transparent; either counts as gone. The alpha is read
    // only when the button is active, because the left side is evaluated first.
    EXPECT_FALSE(h.Active("Gameplay/Top/BtnSpecialOffer") &&
                 h.Find("Gameplay/Top/BtnSpecialOffer")->Get<zv::CanvasGroup>()->alpha > 0);
}

// The video path shares the SpecialOffer1 flag and the sets with the purchase, but must not write
// REMOVE_ADS. That is why the key's absence is checked and not a value of 0, and why the banner is
// hidden only for this run.
TEST(MonetizationScenario, ClaimingTheOfferByVideoUnlocksTheSetsButNotRemoveAds) {
    GameHarness h;
    h.Script(kReturningPlayer);
    // The banner has to be up first, or finding it hidden at the end would not show that the claim
    // did it.
    ASSERT_TRUE(h.State()["services"]["ads"]["bannerVisible"]);
    h.Script("tap BtnSpecialOffer\nwait 0.6\ntap BtnAds\nwait 0.3");
    EXPECT_EQ(NoticeText(h), "You Claim Special Offer!");
    auto& prefs = h.game->prefs();
    EXPECT_EQ(prefs.GetInt("SpecialOffer1", 0), 1);
    EXPECT_FALSE(prefs.HasKey("REMOVE_ADS"));
    EXPECT_EQ(prefs.GetInt("SET_22", -1), 22);
    EXPECT_FALSE(h.State()["services"]["ads"]["bannerVisible"]) << "hidden for the rest of the run";
    auto names = h.AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Watch_Ad_Claim_Special"), 1);
}

TEST(MonetizationScenario, WithRemoveAdsOwnedTheOfferIsOnlyClaimedByVideo) {
    GameHarness h;
    // The flag goes in ahead of the shared script because that script saves the prefs and
    // restarts. The game then starts with Remove Ads already owned before the offer is opened.
    h.Script(std::string("pref set REMOVE_ADS int 1\n") + kReturningPlayer + "tap BtnSpecialOffer\nwait 0.6");
    zv::SceneObject* root = h.Find("Popups/GiftCoinPanel");
    ASSERT_TRUE(root && root->activeInHierarchy());
    auto* panel = root->Get<GiftCoinPanel>();
    ASSERT_NE(panel, nullptr);
    // Visibility is checked through the whole hierarchy, so a button under a hidden parent counts
    // as hidden too.
    EXPECT_FALSE(panel->buttonPurchase->object().activeInHierarchy());
    EXPECT_FALSE(panel->bonusRemoveAds->activeInHierarchy());
    EXPECT_TRUE(panel->buttonAd->object().activeInHierarchy());
}

// The fake is told to require consent before the restart, since the form comes up during a start.
// Holding the answer keeps the form on screen long enough to see the time scale at 0.
TEST(MonetizationScenario, ConsentFormHoldsTheGameAndARefusalKeepsAdsOff) {
    GameHarness h;
    h.Script("fake consent required yes\nfake consent answer hold\nrestart\nwait 1");
    auto state = h.State();
    EXPECT_TRUE(state["services"]["consent"]["formShowing"]);
    EXPECT_EQ(state["timeScale"], 0.0);
    // Refusing must release the time scale and let loading run on into the level, while the ad
    // service stays uninitialised.
    h.Script("fake consent refuse\nwait 4");
    state = h.State();
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FALSE(state["services"]["ads"]["initialized"]);
    EXPECT_TRUE(h.Active("Gameplay"));
}

}  // namespace
}  // namespace zevora::testing
