// The idle stage played as a player would: looks dragged onto the stage, coins rising on
// every screen, the offline earnings after the game was closed, slots, the bin, boosts.
#include <algorithm>

#include "idle/data_save.h"
#include "idle/data_stage_save.h"
#include "idle/orlu_manager.h"
#include "monetization/ads_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

namespace zevora {
namespace {

// The stage floor in canvas units on the phone shape (1080 × 1920): dancers may stand at
// x 180..900, y 880..1180.
constexpr const char* kSpotLeft = "340 1000";
constexpr const char* kSpotMiddle = "540 1060";
constexpr const char* kSpotRight = "740 1000";
constexpr const char* kOffStage = "540 1500";  // on the backdrop, above the floor
constexpr const char* kOverBin = "180 170";    // the bin shows there while a look is held

class CountingAds : public IAds {
  public:
    void InitMediation() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowVideo(RewardFor) override { ++videos; }
    void ShowInter() override { ++inters; }
    int videos = 0;
    int inters = 0;
};

std::string Look(bool show, int stage, float x, float y, int id) {
    auto c = std::make_shared<DataSaveCharacter>();
    c->show = show;
    c->stage = stage;
    c->pos = {x, y, 0};
    c->data = {id, id, id, id, id, id};
    DataSave one;
    one.dataSaveCharacter.push_back(c);
    std::string text = WriteDataSave(one);
    // The entry object alone, to be joined into a roster.
    return text.substr(std::string("{\"dataSaveCharacter\":[").size(),
                       text.size() - std::string("{\"dataSaveCharacter\":[").size() - 2);
}

std::string Roster(std::initializer_list<std::string> entries) {
    std::string out = "{\"dataSaveCharacter\":[";
    bool first = true;
    for (const std::string& e : entries) {
        out += (first ? "" : ",") + e;
        first = false;
    }
    return out + "]}";
}

class IdleStage : public ::testing::Test {
  protected:
    int32_t Money() { return game.State()["money"].get<int32_t>(); }
    std::vector<std::string> Popups() { return game.State()["popups"].get<std::vector<std::string>>(); }
    bool PopupOpen(const std::string& name) {
        auto p = Popups();
        return std::find(p.begin(), p.end(), name) != p.end();
    }
    std::string Text(const std::string& path) {
        zv::SceneObject* o = game.Find(path);
        zv::Text* t = o ? o->Get<zv::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    OrluManager* Orlu() { return OrluManager::Instance(); }
    // Seeds the store, restarts on it and waits on the stage screen with no popup open.
    void StartOnStage(const std::string& roster, int32_t money, const std::string& stages = "") {
        std::string script = "pref set MONEY_MONEY int " + std::to_string(money) + "\n";
        script += "pref set KEY_SAVE_CHARACTER string " + roster + "\n";
        if (!stages.empty()) script += "pref set KEY_SAVE_DATA_STAGE string " + stages + "\n";
        game.Script(script + "pref delete SAVE_TIME_PLAY_LAST_ORLUS\npref save\nrestart\nwait 4.5");
        CloseClaim();
        ASSERT_TRUE(game.Active("Idle"));
    }
    void CloseClaim() {
        if (PopupOpen("ClaimMoneyPopup")) game.Script("tap Popups/ClaimMoneyPopup/Board/BtnClose\nwait 0.7");
    }
    // Drags the offered waiting look to a canvas point and lets go there.
    void DragWaitingLookTo(const std::string& spot) {
        game.Script("press StageControls/Roster\nmove " + spot + "\nmove " + spot + "\nrelease\nwait 0.1");
    }
    // Dancers standing in a stage's layer (coin texts share the layer).
    std::vector<zv::Vec2> Dancers(int stage) {
        std::vector<zv::Vec2> out;
        zv::SceneObject* layer = game.Find("Idle/Dancers/DancerLayer" + std::to_string(stage));
        for (size_t i = 0; layer && i < layer->childCount(); ++i)
            if (layer->child(i)->name().rfind("Idle_Character", 0) == 0)
                out.push_back(layer->child(i)->rect().anchoredPosition);
        return out;
    }
    bool DancerAt(int stage, zv::Vec2 at) {
        auto d = Dancers(stage);
        return std::find(d.begin(), d.end(), at) != d.end();
    }
    int StageCount(int stage) {
        auto s = ReadDataStageSave(game.host->Prefs().GetString("KEY_SAVE_DATA_STAGE", ""));
        return s ? s->dataStage[static_cast<size_t>(stage)].currentNumber : -1;
    }

    testing::GameHarness game;
};

// Plays one level through with the left cards and leaves the result by `leaveButton`
// once its buttons show, closing any reward or rating popup on the way.
void PlayLevel(testing::GameHarness& game, const std::string& leaveButton) {
    for (int kind = 0; kind < 6; ++kind) game.Script("wait 1.6\ntap LeftOption\nwait 1.6");
    for (int i = 0; i < 120; ++i) {
        game.Script("wait 0.25");
        auto popups = game.State()["popups"];
        for (const auto& p : popups) {
            std::string name = p.get<std::string>();
            if (name == "RewardPopup") game.Script("tap Popups/RewardPopup/Board/BtnOK\nwait 0.7");
            if (name == "RatePopup") game.Script("tap Popups/RatePopup/Board/BtnNoThanks\nwait 0.7");
            if (name == "NoelEventPopup") game.Script("tap Popups/NoelEventPopup/Board/BtnClose\nwait 0.7");
        }
        zv::SceneObject* last = game.Find("Result/LastArea");
        zv::CanvasGroup* g = last ? last->Get<zv::CanvasGroup>() : nullptr;
        if (game.Active("Result/LastArea") && g && g->interactable && g->alpha >= 1 &&
            game.State()["popups"].empty())
            break;
    }
    game.Script("tap Result/LastArea/" + leaveButton + "\nwait 2");
}

TEST_F(IdleStage, WholeLoopFiveLooksThreeDancersCoinsEverywhereAndTheOfflineEarnings) {
    ASSERT_TRUE(game.started);
    game.Script("wait 4.5");
    for (int level = 0; level < 5; ++level) PlayLevel(game, level < 4 ? "ButtonNext" : "ButtonIdle");
    ASSERT_TRUE(game.Active("Idle"));
    EXPECT_EQ(game.State()["levelsFinished"], 5);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "5");
    EXPECT_EQ(Text("Idle/IncomePanel/TextMoneyPerSecond"), "$0/s");

    for (const char* spot : {kSpotLeft, kSpotMiddle, kSpotRight}) DragWaitingLookTo(spot);
    EXPECT_EQ(Text("Idle/IncomePanel/TextMoneyPerSecond"), "$150/s");
    EXPECT_EQ(Text("Idle/BotArea/StageControls/SlotPanel/TextNumberIdleCurrent"), "3/3");
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "2");
    EXPECT_EQ(StageCount(0), 3);
    // As the soak sees it: three dancers on three slots, each standing for its own look.
    nlohmann::json idle = game.State()["idle"];
    EXPECT_EQ(idle["roster"], 5);
    EXPECT_EQ(idle["stages"][0]["slots"], 3);
    EXPECT_EQ(idle["stages"][0]["counted"], 3);
    auto dancers = idle["stages"][0]["dancers"].get<std::vector<int>>();
    std::sort(dancers.begin(), dancers.end());
    ASSERT_EQ(dancers.size(), 3u);
    EXPECT_TRUE(dancers[0] >= 0 && dancers[0] < dancers[1] && dancers[1] < dancers[2] && dancers[2] < 5);
    EXPECT_TRUE(idle["stages"][1]["dancers"].empty());

    // 150 coins a second on the stage screen and in a level alike.
    int32_t before = Money();
    game.Script("wait 10");
    EXPECT_NEAR(Money() - before, 1500, 150);
    game.Script("tap BotArea/BtnNext\nwait 2");
    ASSERT_TRUE(game.Active("Gameplay"));
    before = Money();
    game.Script("wait 10");
    EXPECT_NEAR(Money() - before, 1500, 150);

    // Closed for two hours: the start pays 7200 s × 150 × 1.2 (and the seconds of loading,
    // which count as time away too).
    before = Money();
    game.Script("restart 7200\nwait 4.5");
    ASSERT_TRUE(game.Active("Idle"));
    ASSERT_TRUE(PopupOpen("ClaimMoneyPopup"));
    EXPECT_EQ(Text("Popups/ClaimMoneyPopup/Board/Ribbon/Title"), "Offline Money");
    EXPECT_EQ(Text("Popups/ClaimMoneyPopup/Board/TextMoney"), "$1.3M");
    int32_t paid = Money() - before;
    EXPECT_GE(paid, 1296000);
    EXPECT_LE(paid, 1296000 + 6 * 180 + 6 * 150);
    CloseClaim();

    // Closed for five hours: paid as three.
    before = Money();
    game.Script("restart 18000\nwait 4.5");
    paid = Money() - before;
    EXPECT_GE(paid, 10800 * 180);
    EXPECT_LE(paid, 10800 * 180 + 6 * 150);
    EXPECT_EQ((paid - 10800 * 180) % 150, 0);  // the rest is the income paid while loading
    CloseClaim();

    // The clock set back while the game was closed pays nothing and opens no popup.
    before = Money();
    game.Script("restart -3600\nwait 4.5");
    ASSERT_TRUE(game.Active("Idle"));
    EXPECT_FALSE(PopupOpen("ClaimMoneyPopup"));
    EXPECT_LE(Money() - before, 6 * 150);
    // The dancers are back where they were placed.
    EXPECT_EQ(Orlu()->MoneyPerSecond, 150);
}

TEST_F(IdleStage, DropsOnAFullStageOfferASlotAndTheBinDeletesOnlyWithCoins) {
    ASSERT_TRUE(game.started);
    // No dancer earns here, so the balance stays what the test sets.
    StartOnStage(
        Roster({Look(false, 0, 0, 0, 1), Look(false, 0, 0, 0, 2)}), 1,
        "{\"dataStage\":[{\"currentNumber\":3,\"currentMax\":3},{\"currentNumber\":0,\"currentMax\":3},"
        "{\"currentNumber\":0,\"currentMax\":3}]}");
    // Full stage: the look goes back to the list and the slot offer opens at 100K.
    DragWaitingLookTo(kSpotMiddle);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "2");
    EXPECT_TRUE(Dancers(0).empty());
    game.Script("wait 0.7");
    ASSERT_TRUE(PopupOpen("BuySlotPanel"));
    EXPECT_EQ(Text("Popups/BuySlotPanel/Board/BtnBuy/TextMoney"), "100K");
    EXPECT_EQ(Text("Popups/BuySlotPanel/Board/TextSlotMore1"), "+1");
    game.Script("tap Popups/BuySlotPanel/Board/BtnClose\nwait 0.7");

    // With 0 coins the bin refuses: the look dropped there stays in the list.
    game.Script("pref set MONEY_MONEY int 0");
    DragWaitingLookTo(kOverBin);
    EXPECT_EQ(Orlu()->LengthCharacterSave(), 2);
    // With coins it deletes the look, and no stage count changes.
    game.Script("pref set MONEY_MONEY int 5");
    DragWaitingLookTo(kOverBin);
    EXPECT_EQ(Orlu()->LengthCharacterSave(), 1);
    EXPECT_EQ(StageCount(0), 3);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "1");
}

TEST_F(IdleStage, AStandingDancerSnapsBackOffTheFloorAndLeavesItsStageInTheBin) {
    ASSERT_TRUE(game.started);
    StartOnStage(
        Roster({Look(true, 0, -200, 40, 1), Look(true, 0, 200, 40, 2)}), 5,
        "{\"dataStage\":[{\"currentNumber\":2,\"currentMax\":3},{\"currentNumber\":0,\"currentMax\":3},"
        "{\"currentNumber\":0,\"currentMax\":3}]}");
    ASSERT_TRUE(DancerAt(0, {-200, 40}));
    // Dragged by its middle and let go on the backdrop: back where the drag began.
    game.Script("press 340 1000\nmove 340 1300\nmove 540 1500\nwait 0.2");
    EXPECT_EQ(game.Find("Idle/BotArea")->Get<zv::CanvasGroup>()->alpha, 0);  // the bar makes way
    EXPECT_EQ(game.Find("Idle/BinFrame/RecycleBin")->Get<zv::CanvasGroup>()->alpha, 1);
    game.Script("release\nwait 0.1");
    EXPECT_TRUE(DancerAt(0, {-200, 40}));
    EXPECT_EQ(game.Find("Idle/BotArea")->Get<zv::CanvasGroup>()->alpha, 1);
    // Moved on the floor: it stays, and the place is saved.
    game.Script("press 340 1000\nmove 400 1000\nmove 440 1100\nrelease\nwait 0.1");
    EXPECT_TRUE(DancerAt(0, {-100, 140}));
    auto saved = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    EXPECT_EQ(saved->dataSaveCharacter[0]->pos.x, -100);
    EXPECT_EQ(StageCount(0), 2);
    // Into the bin: gone from the roster and from the stage.
    game.Script(std::string("press 440 1100\nmove 300 800\nmove ") + kOverBin + "\nrelease\nwait 0.1");
    EXPECT_EQ(Orlu()->LengthCharacterSave(), 1);
    EXPECT_EQ(StageCount(0), 1);
    EXPECT_EQ(Orlu()->MoneyPerSecond, 50);
    EXPECT_EQ(Dancers(0).size(), 1u);
}

TEST_F(IdleStage, SlotsAreBoughtForMoreThanTheirPriceAndEightOfEightOnlyReturnsTheLook) {
    ASSERT_TRUE(game.started);
    StartOnStage(Roster({Look(false, 0, 0, 0, 1)}), 100000);
    game.Script("tap SlotPanel/ButtonBuySlot\nwait 0.7\ntap Popups/BuySlotPanel/Board/BtnBuy\nwait 0.3");
    EXPECT_TRUE(PopupOpen("NotEnoughMoneyPopup"));  // exactly the price is not enough
    EXPECT_EQ(Money(), 100000);
    game.Script("wait 2\npref set MONEY_MONEY int 100001\ntap Popups/BuySlotPanel/Board/BtnBuy\nwait 0.8");
    EXPECT_EQ(Money(), 1);
    EXPECT_FALSE(PopupOpen("BuySlotPanel"));
    EXPECT_EQ(Text("Idle/BotArea/StageControls/SlotPanel/TextNumberIdleCurrent"), "0/4");

    // A full stage of eight: the look only goes back, nothing is offered.
    game.Script(
        "pref set KEY_SAVE_DATA_STAGE string {\"dataStage\":[{\"currentNumber\":8,\"currentMax\":8},"
        "{\"currentNumber\":0,\"currentMax\":3},{\"currentNumber\":0,\"currentMax\":3}]}\npref "
        "save\nrestart\nwait 4.5");
    CloseClaim();
    EXPECT_EQ(Text("Idle/BotArea/StageControls/SlotPanel/TextNumberIdleCurrent"), "MAX");
    DragWaitingLookTo(kSpotMiddle);
    game.Script("wait 0.7");
    EXPECT_FALSE(PopupOpen("BuySlotPanel"));
    game.Script("tap SlotPanel/ButtonBuySlot\nwait 0.7");
    EXPECT_FALSE(PopupOpen("BuySlotPanel"));
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "1");
}

TEST_F(IdleStage, TheWaitingListOffersTheNewestLookAndAStrayDancerIsClampedOntoTheFloor) {
    ASSERT_TRUE(game.started);
    StartOnStage(Roster({Look(true, 0, 5000, -900, 1), Look(false, 0, 0, 0, 2), Look(false, 0, 0, 0, 3)}), 1);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "2");
    // The stray dancer stands on the nearest edge of the floor, and that place is saved.
    auto saved = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dataSaveCharacter[0]->pos.x, 360);
    EXPECT_EQ(saved->dataSaveCharacter[0]->pos.y, -80);
    // Newest first: C, then B.
    DragWaitingLookTo(kSpotLeft);
    saved = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    EXPECT_TRUE(saved->dataSaveCharacter[2]->show);
    EXPECT_FALSE(saved->dataSaveCharacter[1]->show);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "1");
    // Let go off the floor: the look comes back to the list.
    DragWaitingLookTo(kOffStage);
    EXPECT_EQ(Text("Idle/BotArea/StageControls/Roster/Badge/TextNumber"), "1");
    EXPECT_EQ(game.Find("Idle/BotArea/StageControls/Roster")->Get<zv::CanvasGroup>()->alpha, 1);
    DragWaitingLookTo(kSpotRight);
    EXPECT_EQ(game.Find("Idle/BotArea/StageControls/Roster")->Get<zv::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(Orlu()->MoneyPerSecond, 150);
}

TEST_F(IdleStage, BoostsAreFreeOnceEveryFiveMinutesAcrossRestartsAndBusyWhileTheyRun) {
    ASSERT_TRUE(game.started);
    StartOnStage(Roster({Look(true, 0, 0, 40, 1), Look(true, 0, 200, 40, 2), Look(true, 0, -200, 40, 3)}), 0);
    CountingAds ads;
    AdsManager::adsMediation = &ads;
    EXPECT_FALSE(game.Active("Idle/BotArea/Boosts/ButtonCoin/IconAds"));  // free: no advert icon

    // The coin boost: 1000 seconds of income at once, announced by the claim popup.
    int32_t before = Money();
    game.Script("tap Boosts/ButtonCoin\nwait 0.7");
    EXPECT_GE(Money() - before, 150000);
    ASSERT_TRUE(PopupOpen("ClaimMoneyPopup"));
    EXPECT_EQ(Text("Popups/ClaimMoneyPopup/Board/Ribbon/Title"), "You Claim");
    EXPECT_EQ(Text("Popups/ClaimMoneyPopup/Board/TextMoney"), "$150K");
    CloseClaim();

    // Double income: free now, then busy for its minute, then paid with a video.
    game.Script("tap Boosts/ButtonX2\nwait 0.1");
    EXPECT_TRUE(Orlu()->x2Money);
    EXPECT_EQ(Text("Idle/IncomePanel/TextMoneyPerSecond"), "$300/s");
    EXPECT_EQ(Text("Idle/BotArea/Boosts/ButtonX2/TextTime"), "free 5:0");
    game.Script("wait 1");
    EXPECT_EQ(Text("Idle/BotArea/Boosts/ButtonX2/TextTime"), "free 4:59");
    game.Script("wait 29\ntap Boosts/ButtonX2\nwait 0.2");
    EXPECT_TRUE(PopupOpen("NotEnoughMoneyPopup"));
    EXPECT_EQ(Text("Popups/NotEnoughMoneyPopup/Board/Text"), "This Booster is in use !");
    zv::Image* fade = game.Find("Idle/BotArea/Boosts/ButtonX2/Fade")->Get<zv::Image>();
    EXPECT_NEAR(fade->fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(ads.videos, 0);
    game.Script("wait 32");
    EXPECT_FALSE(Orlu()->x2Money);
    EXPECT_TRUE(game.Active("Idle/BotArea/Boosts/ButtonX2/IconAds"));  // the next use costs a video
    game.Script("tap Boosts/ButtonX2\nwait 0.2");
    EXPECT_EQ(ads.videos, 1);
    EXPECT_FALSE(Orlu()->x2Money);  // nothing without the reward

    // The five minutes go on across a restart: still not free 30 s later.
    game.Script("restart 30\nwait 4.5");
    CloseClaim();
    AdsManager::adsMediation = &ads;
    EXPECT_TRUE(game.Active("Idle/BotArea/Boosts/ButtonX2/TextTime"));
    // Each button keeps its own timer: automatic tapping is still free.
    game.Script("tap Boosts/ButtonAutoTap\nwait 0.2");
    EXPECT_TRUE(Orlu()->autoClick);
    EXPECT_EQ(ads.videos, 1);
    game.Script("tap Boosts/ButtonX2\nwait 0.2");
    EXPECT_EQ(ads.videos, 2);
    EXPECT_FALSE(Orlu()->x2Money);
    AdsManager::adsMediation = nullptr;
}

TEST_F(IdleStage, AStageIsUnlockedWithCoinsAndThenTakesItsOwnDancers) {
    ASSERT_TRUE(game.started);
    StartOnStage(Roster({Look(false, 0, 0, 0, 1)}), 999999);
    EXPECT_FALSE(game.Active("Idle/ButtonPreviousStage"));
    game.Script("tap ButtonNextStage\nwait 0.5");
    EXPECT_TRUE(game.Active("Idle/StageLock/Board/ButtonUnLock"));
    EXPECT_EQ(Text("Idle/StageLock/Board/ButtonUnLock/TextPrice"), "1M");
    EXPECT_EQ(game.Find("Idle/BotArea/StageControls")->Get<zv::CanvasGroup>()->interactable, false);
    game.Script("tap StageLock/Board/ButtonUnLock\nwait 0.3");
    EXPECT_TRUE(PopupOpen("NotEnoughMoneyPopup"));
    game.Script("wait 2\npref set MONEY_MONEY int 1000001\ntap StageLock/Board/ButtonUnLock\nwait 0.5");
    EXPECT_EQ(game.host->Prefs().GetInt("CURRENT_STAGE_UNLOCK", 0), 1);
    EXPECT_FALSE(game.Active("Idle/StageLock/Board/ButtonUnLock"));
    DragWaitingLookTo(kSpotMiddle);
    EXPECT_EQ(StageCount(1), 1);
    auto saved = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    EXPECT_EQ(saved->dataSaveCharacter[0]->stage, 1);
    // The screen opens on the highest unlocked stage, with the dancer standing there.
    game.Script("pref save\nrestart\nwait 4.5");
    CloseClaim();
    EXPECT_TRUE(game.Active("Idle/Stages/Stage1"));
    EXPECT_FALSE(game.Active("Idle/Stages/Stage0"));
    EXPECT_EQ(Dancers(1).size(), 1u);
}

}  // namespace
}  // namespace zevora
