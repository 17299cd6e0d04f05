// The screen flow on the real game: start-up, the curtain, popups and the notice line.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/global_field_utils.h"
#include "flow/animation_transition.h"
#include "flow/gameplay_panel.h"
#include "flow/loading_panel.h"
#include "flow/not_enough_money_popup.h"
#include "flow/transition_panel.h"
#include "flow/ui_manager.h"
#include "idle/claim_money_popup.h"
#include "idle/orlu_manager.h"
#include "monetization/app_open_ad_controller.h"
#include "monetization/purchase_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/app_open_ads.h"
#include "platform/sdk/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "result/rate_popup.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

// Boots a separate game for each test or case, moves it on by frames, seconds or script lines, and
// reads the outcome from scene objects, preferences and the time scale. Tests that need the play
// screen first let 3.5 s pass, so that loading is over before they reach for panels through
// UIManager. Many waits end just short of a change and then just past it, so a delay altered by a
// few tenths of a second fails the test.
TEST(FlowScenario, NewPlayerGoesFromLoadingBarIntoTheFirstLevel) {
    GameHarness h;
    ASSERT_TRUE(h.started);
    auto* panel = h.Find("Loading")->Get<LoadingPanel>();
    ASSERT_NE(panel, nullptr);
    panel->timeLoading = 8;  // long enough for the caption to come round more than once
    h.Frames(1);
    EXPECT_TRUE(h.Active("Loading"));
    auto* rider = h.Find("Loading/BarFrame/RiderTrack/Rider");
    ASSERT_NE(rider, nullptr);

    std::vector<std::string> captions;
    bool curtainSeen = false;
    float lastFill = 0;
    bool fillMonotonic = true;
    // The bound of 600 frames ends the loop even if loading hangs; the check that Loading is
    // inactive then fails instead of the test running on.
    for (int i = 0; i < 60 * 10 && h.Active("Loading"); ++i) {
        captions.push_back(panel->text->text);
        // The small tolerance lets float rounding pass, so only a real step backwards of the bar
        // clears the flag.
        if (panel->imageLine->fillAmount + 1e-6f < lastFill) fillMonotonic = false;
        lastFill = panel->imageLine->fillAmount;
        // The rider follows the bar's fill in a straight line: x is -153 at fill 0, 66 at one half
        // and 285 when full.
        EXPECT_NEAR(rider->rect().anchoredPosition.x, lastFill * 438 - 153, 0.01f);
        curtainSeen = curtainSeen || h.Active("Transition");
        h.Frames(1);
    }
    EXPECT_TRUE(fillMonotonic);
    EXPECT_GT(lastFill, 0.99f);
    EXPECT_FALSE(h.Active("Loading"));
    EXPECT_FALSE(curtainSeen) << "the loading screen goes on without the curtain";
    EXPECT_TRUE(h.Active("Gameplay"));
    EXPECT_FALSE(h.Active("Idle"));
    EXPECT_EQ(GlobalFieldUtils::TIME_START_GAME_LEVEL(), 1);
    auto names = h.AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "start_level_1"), 1);

    // The caption: runs of 30 updates per text, cycling ".", "..", "...".
    std::vector<std::pair<std::string, int>> runs;
    // Equal neighbours fold into one run with a count: ".", ".", ".." gives a run of 2 and a run
    // of 1. The else belongs to the inner if.
    for (auto& c : captions)
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.push_back({c, 1});
    // With the two end runs left out below, five runs leave at least three to check, one full turn
    // of the cycle.
    ASSERT_GE(runs.size(), 5u);
    const std::string cycle[] = {"加载中.", "加载中..", "加载中..."};
    // The first run may have begun before sampling did and the last is cut off when loading ends,
    // so neither has a dependable length. Run 1 must read "..", run 2 "..." and run 3 "." again.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].second, 30) << "run " << i;
        EXPECT_EQ(runs[i].first, cycle[i % 3]) << "run " << i;
    }
}

TEST(FlowScenario, ReturningPlayerWithCoinsLandsOnTheIdleStage) {
    GameHarness h;
    // The coins must be saved before the restart, as it is the new start that picks the screen
    // from them.
    h.Script(
        "pref set MONEY_MONEY int 500\n"
        "pref save\n"
        "restart\n"
        "wait 3.5\n");
    EXPECT_FALSE(h.Active("Loading"));
    EXPECT_TRUE(h.Active("Idle"));
    EXPECT_FALSE(h.Active("Gameplay"));
    // Landing on the stage starts no level, so the counter stays at 0, where the new player's
    // start brings it to 1.
    EXPECT_EQ(GlobalFieldUtils::TIME_START_GAME_LEVEL(), 0);
    auto* text = h.Find("Idle/CoinPanel/TextTotalMoney");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Get<zv::Text>()->text, "$500");
    auto state = h.State();
    EXPECT_EQ(state["money"], 500);
}

// An app-open advertisement that is always ready; it closes when the test says so.
class ReadyOpenAd : public zv::IAppOpenAd {
  public:
    // Not owned: the code under test registers itself here, and the test calls it to report that
    // the advertisement closed.
    zv::IAppOpenAdListener* listener = nullptr;
    int shows = 0;
    void SetListener(zv::IAppOpenAdListener* l) override { listener = l; }
    // The advertisement itself never refuses, so whether it shows depends on the game's settings
    // alone.
    bool CanShow() const override { return true; }
    void Show() override { ++shows; }
    void Destroy() override {}
    std::string ResponseInfo() const override { return "ready"; }
};

class ReadyOpenAds : public zv::IAppOpenAds {
  public:
    // The test keeps its own share of the advertisement, so it can read the count and the listener
    // after handing it over.
    std::shared_ptr<ReadyOpenAd> ad = std::make_shared<ReadyOpenAd>();
    // Answers before returning, so no frames have to pass for the load to finish.
    void Load(const std::string&, LoadDone done) override { done(ad, ""); }
};

TEST(FlowScenario, LoadingShowsTheAppOpenAdOnlyWhenTheSettingsAllowThisStart) {
    struct Case {
        const char* name;
        int showOpenAds, onFirstOpen;
        bool openedBefore, removeAds;
        bool shown, firstOpenStored;
    };
    // FIRST_OPEN_NEW gets written in just one case: advertisements are on but barred from a first
    // open. In the "second open" case it is there because the script put it there, and a first
    // open that does show the advertisement leaves it unset.
    const Case cases[] = {
        {"ads off", 0, 0, false, false, false, false},
        {"first open, not on first open", 1, 0, false, false, false, true},
        {"second open", 1, 0, true, false, true, true},
        {"first open allowed", 1, 1, false, false, true, false},
        {"remove ads owned", 1, 0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the harness so that it is destroyed after it; the game's services hold a
        // plain pointer to this object.
        ReadyOpenAds ads;
        GameHarness h;
        std::string script = "pref set SHOW_OPEN_ADS int " + std::to_string(c.showOpenAds) +
                             "\npref set SHOW_OPEN_ADS_FIRST_OPEN int " + std::to_string(c.onFirstOpen) +
                             "\n";
        if (c.openedBefore) script += "pref set FIRST_OPEN_NEW string first_open\n";
        if (c.removeAds) script += "pref set REMOVE_ADS int 1\n";
        h.Script(script + "pref save\nrestart\n");
        // The fake has to be in place before LoadAppOpenAd, or the load would go to another
        // provider and the show count would stay 0.
        h.engine().service<zv::Services>()->appOpenAds = &ads;
        AppOpenAdController::Instance()->LoadAppOpenAd();  // as the consent step does
        h.Seconds(3.5);
        EXPECT_EQ(ads.ad->shows, c.shown ? 1 : 0);
        EXPECT_EQ(h.engine().prefs().HasKey("FIRST_OPEN_NEW"), c.firstOpenStored);
        if (c.shown) {
            // Start-up waits for the advertisement, then goes on once it has closed.
            EXPECT_TRUE(h.Active("Loading"));
            EXPECT_FALSE(h.Active("Gameplay"));
            ASSERT_NE(ads.ad->listener, nullptr);
            // Nothing else closes the fake, so without this call start-up would stay on the
            // loading screen.
            ads.ad->listener->OnFullScreenClosed();
            h.Frames(2);
        }
        // The cases without an advertisement come here directly: the 3.5 s alone must have carried
        // them through loading.
        EXPECT_FALSE(h.Active("Loading"));
        EXPECT_TRUE(h.Active("Gameplay"));
    }
}

TEST(FlowScenario, TheEndOfLevelAnimationTakesThePresenterOutOfTheCharactersWay) {
    GameHarness h;
    h.Seconds(3.5);
    zv::SceneObject* play = h.Find("Gameplay");
    ASSERT_NE(play, nullptr);
    auto* transition = play->Get<AnimationTransition>();
    zv::SceneObject* sheep = play->Find("Sheep");
    zv::SceneObject* character = play->Find("Character");
    ASSERT_TRUE(transition && sheep && character);
    // Taken before the animation moves anything, as the measure for the reset checked at the end.
    zv::Vec2 sheepAt = sheep->rect().anchoredPosition;

    transition->ActiveTransition();
    h.Seconds(2.1);  // the last frames before the result
    zv::Rect c = character->rect().canvasBounds();
    zv::Rect s = sheep->rect().canvasBounds();
    EXPECT_LE(s.x + s.w, c.x) << "the presenter has left the grown character's side";
    // The top bar's NO ADS button leaves with the other parts.
    zv::Rect noAds = play->Find("Top/BtnRemoveAds")->rect().canvasBounds();
    // Canvas y grows upwards, so a bottom edge at or above the canvas height puts the whole button
    // past the top.
    EXPECT_GE(noAds.y, h.engine().scene().canvasSize().y) << "NO ADS is out of view";

    // StartGame has to undo the animation's moves; without that the next level would open with its
    // parts still out of place.
    UIManager::Instance()->GameplayPanel()->StartGame();
    h.Frames(1);
    EXPECT_FLOAT_EQ(sheep->rect().anchoredPosition.x, sheepAt.x);
    EXPECT_FLOAT_EQ(sheep->rect().anchoredPosition.y, sheepAt.y);
    EXPECT_FLOAT_EQ(play->Find("Top")->rect().anchoredPosition.y, 0)
        << "the top bar is back for the next level";
}

TEST(FlowScenario, PlayScreenShowsHomeOnlyWhileDancersEarnAndRemoveAdsUntilOwned) {
    GameHarness h;
    h.Seconds(3.5);
    GameplayPanel* panel = UIManager::Instance()->GameplayPanel();
    ASSERT_TRUE(panel && panel->btnHome && panel->btnRemoveAds);
    EXPECT_FALSE(panel->btnHome->object().activeSelf()) << "nothing earns on the first level";
    EXPECT_TRUE(panel->btnRemoveAds->object().activeSelf());

    // Income and ownership are set directly, with no dancers placed and no purchase made, so the
    // test covers only how StartGame reads them.
    OrluManager::Instance()->MoneyPerSecond = 50;
    PurchaseManager::SetRemoveAdsPack(true);
    panel->object().SetActive(false);
    panel->StartGame();
    // activeSelf gives the button's own flag, whatever the state of its parents.
    EXPECT_TRUE(panel->btnHome->object().activeSelf());
    EXPECT_FALSE(panel->btnRemoveAds->object().activeSelf());
}

TEST(FlowScenario, TheCurtainCoversOnRealTimeButWaitsOnGameTime) {
    GameHarness h;
    h.Seconds(3.5);
    TransitionPanel* curtain = UIManager::Instance()->TransitionPanel();
    ASSERT_TRUE(curtain && curtain->bg && curtain->rectLogo);
    zv::RectTransform& logo = curtain->rectLogo->rect();

    // The logo tilts while it slides in to the right, and straightens while it waits.
    int calls = 0;
    UIManager::Instance()->ActiveTransition([&] { ++calls; });
    float tilt = 0;
    // Nine frames end about halfway through the 0.3 s slide, while the logo is still tilted; the
    // largest tilt is kept because the angle changes from frame to frame.
    for (int i = 0; i < 9; ++i) {
        h.Frames(1);
        tilt = std::max(tilt, logo.localRotation);
    }
    EXPECT_GT(tilt, 3.0f);
    h.Seconds(0.7);  // the logo waits at the centre for 1 s
    EXPECT_FLOAT_EQ(logo.anchoredPosition.x, 0);
    EXPECT_LT(std::abs(logo.localRotation), tilt / 4);
    // About 3.15 s after the request, well past the switch at 1.6 s and the curtain's opening.
    h.Seconds(2.3);
    ASSERT_EQ(calls, 1);
    ASSERT_FALSE(h.Active("Transition"));

    // With the world frozen the curtain still closes in, but the logo's wait and exit run
    // on game time: the switch waits for the world to resume.
    h.engine().time().SetTimeScale(0);
    UIManager::Instance()->ActiveTransition([&] { ++calls; });
    // Longer than the 0.3 s slide, so cover and logo must have arrived although game time stands
    // still.
    h.Seconds(0.4);
    EXPECT_FLOAT_EQ(curtain->bg->color.a, 1);
    EXPECT_FLOAT_EQ(logo.anchoredPosition.x, 0);
    h.Seconds(3.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(logo.anchoredPosition.x, 0);
    h.engine().time().SetTimeScale(1);
    // None of the logo's wait has passed while frozen, so 1 s of waiting and 0.3 s of exit are
    // still to come: no switch at 1.2 s, one by 1.4 s.
    h.Seconds(1.2);
    EXPECT_EQ(calls, 1);
    h.Seconds(0.2);
    EXPECT_EQ(calls, 2);
    h.Seconds(0.4);
    EXPECT_FALSE(h.Active("Transition"));
}

TEST(FlowScenario, ALaterCurtainRequestReplacesTheSwitch) {
    GameHarness h;
    h.Seconds(3.5);  // into the first level
    int first = 0, second = 0;
    UIManager* ui = UIManager::Instance();
    ui->ActiveTransition([&] { ++first; });
    h.Seconds(0.2);
    ui->ActiveTransition([&] { ++second; });
    // The first run covers the screen 0.3 + 1 + 0.3 s after it started.
    h.Seconds(1.3);
    // 1.5 s after the first request, just before its switch is due at 1.6 s.
    EXPECT_EQ(first + second, 0);
    // Now at 1.7 s. Had the second request restarted the curtain, its switch would come only at
    // 1.8 s, so this shows that the running curtain keeps its timing and merely swaps the
    // callback.
    h.Seconds(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Long enough for a second curtain run to have fired as well, so an unchanged count rules out
    // one queued behind the first.
    h.Seconds(2.0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(h.Active("Transition"));
}

TEST(FlowScenario, PopupsFreezeTheWorldWithoutCounting) {
    GameHarness h;
    h.Seconds(3.5);
    UIManager* ui = UIManager::Instance();
    ui->ActiveClaimMoney(120);
    h.Seconds(0.3);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1) << "the world runs while the popup opens";
    // The freeze falls between 0.3 s and 0.6 s after the popup opens. Seconds keeps running frames
    // at time scale 0, which lets the later steps go on.
    h.Seconds(0.3);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    EXPECT_EQ(ui->ClaimMoneyPopup()->textTile->text, "You Claim");
    EXPECT_EQ(ui->ClaimMoneyPopup()->text->text, "$120");

    // A popup over a popup: its close restores the world although the first is open.
    RatePopup* rate = ui->RatePopup();
    rate->object().SetActive(true);
    h.Seconds(0.6);
    // OnExit is the closing path that sets the time scale back to 1; it does not look at whether
    // another popup is still open.
    rate->OnExit();
    h.Seconds(0.6);
    EXPECT_FALSE(rate->object().activeSelf());
    EXPECT_TRUE(ui->ClaimMoneyPopup()->object().activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1);

    // Deactivated by other means: nothing restores the world.
    h.engine().time().SetTimeScale(0);
    ui->ClaimMoneyPopup()->object().SetActive(false);
    // A full second leaves room for a late restore, which must not come, as SetActive(false) goes
    // round OnExit.
    h.Seconds(1.0);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
}

TEST(FlowScenario, NoticeShowsOneSecondOfRealTimeAndIsNotRestarted) {
    GameHarness h;
    h.Seconds(3.5);
    UIManager* ui = UIManager::Instance();
    NotEnoughMoneyPopup* notice = ui->NotEnoughMoneyPopup();
    ui->ActiveNotEnoughMoneyPopup("Not Enough Money!");
    h.Seconds(0.7);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    // Asked for again at 0.7 s: the text changes at once, but the second counted from the first
    // show runs on.
    ui->ActiveNotEnoughMoneyPopup("No Internet!");
    EXPECT_EQ(notice->text->text, "No Internet!");
    h.Seconds(0.25);  // 0.95 s after the first show
    EXPECT_FLOAT_EQ(notice->board->rect().localScale.x, 1);
    // This brings the total to 1.55 s, past the end of closing at 1.5 s. A restarted notice would
    // only begin to close at 1.7 s.
    h.Seconds(0.6);  // closing started at 1 s and takes 0.5 s
    EXPECT_FALSE(notice->object().activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1);
}

TEST(FlowScenario, WaitVeilLiftsAfterTheFirstShowsSafetyTime) {
    GameHarness h;
    h.Seconds(3.5);
    IPlsWaitPanel* veil = GlobalFieldUtils::plsWaitPanel();
    ASSERT_NE(veil, nullptr);
    veil->ActiveWaitPanel(true);
    h.Seconds(0.5);
    // A repeated show must not push the lift back: it still comes between 1.5 s and 1.65 s after
    // the first show, not half a second later.
    veil->ActiveWaitPanel(true);
    h.Seconds(1.0);  // 1.5 s after the first show
    EXPECT_TRUE(h.Active("Popups/PlsWaitPanel"));
    h.Seconds(0.15);
    EXPECT_FALSE(h.Active("Popups/PlsWaitPanel"));
    // Hiding does not cancel a pending lift; showing again after it is fine.
    veil->ActiveWaitPanel(true);
    h.Seconds(0.2);
    veil->ActiveWaitPanel(false);
    // Only 0.8 s after this show, before its own lift is due, so the veil is gone because of the
    // hide alone.
    h.Seconds(0.6);
    EXPECT_FALSE(h.Active("Popups/PlsWaitPanel"));
}

}  // namespace
}  // namespace zevora::testing
