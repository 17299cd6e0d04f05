// The result screen as a player meets it: levels played through the automation driver, the
// tapping phase, the photo, the view rewards, the two buttons, and the popups they lead to.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/ui_manager.h"
#include "idle/data_save.h"
#include "level/option.h"
#include "level/zevora_controller.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_streamer.h"
#include "platform/resources/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "result/result_panel.h"
#include "result/reward_in_reward_popup.h"
#include "result/view_result.h"
#include "support/game_harness.h"

namespace zevora {
namespace {

constexpr const char* kPickAll =
    "wait 1.6\ntap LeftOption\nwait 3.2\ntap LeftOption\nwait 3.2\ntap LeftOption\nwait 3.2\n"
    "tap LeftOption\nwait 3.2\ntap LeftOption\nwait 3.2\ntap LeftOption\n";

class ResultScenario : public ::testing::Test {
  protected:
    // From the start of a level's deal to its result screen.
    void PlayLevel() {
        game.Script(kPickAll);
        for (int i = 0; i < 400 && !game.Active("Result"); ++i) game.Frames(1);
        ASSERT_TRUE(game.Active("Result"));
    }
    // The rest of the sequence: tapping phase, photo, claims and the final buttons.
    // A milestone paid on the way opens the reward popup, which is closed unless the test
    // looks at it itself.
    void FinishSequence(bool closeRewards = true) {
        game.Seconds(6.0 + 2.2);
        if (closeRewards && game.Active("Popups/RewardPopup")) game.Script("wait 0.6\ntap BtnOK\nwait 0.8");
    }
    void NewPlayerToFirstLevel() { game.Script("wait 4.5"); }
    zv::CanvasGroup* LastArea() { return game.Find("Result/LastArea")->Get<zv::CanvasGroup>(); }
    ViewResult* Counter() { return game.Find("Result/ViewFeature")->Get<ViewResult>(); }
    int Pref(const char* key, int def = 0) { return game.host->Prefs().GetInt(key, def); }
    std::vector<std::string> CompletedLevelEvents() {
        std::vector<std::string> names;
        for (const auto& e : game.fakes().attribution.events())
            if (e.name.rfind("completed_level_", 0) == 0) names.push_back(e.name);
        return names;
    }
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    testing::GameHarness game;
};

TEST_F(ResultScenario, FirstResultCountsStraightToItsTargetAndLeadsOn) {
    NewPlayerToFirstLevel();
    PlayLevel();
    game.Frames(2);
    ViewResult* counter = Counter();
    // The very first level heads straight for the full target; taps count but add nothing.
    EXPECT_TRUE(counter->canViewUp);
    EXPECT_EQ(counter->targetCurrent, counter->targetReal);
    EXPECT_GE(counter->targetReal, 10000);
    EXPECT_LT(counter->targetReal, 19000);
    EXPECT_TRUE(game.Active("Result/TextTaptap/TutorialResultPanel"));  // the first result's hand
    // The hint stands beside the model, clear of its shoes, inside the screen, outlined.
    auto rectOf = [&](const std::string& tail) {
        const nlohmann::json ui = nlohmann::json::parse(game.host->DumpUi());
        for (const auto& o : ui["ui"]) {
            const std::string path = o["path"];
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return o["rect"].get<std::vector<float>>();
        }
        return std::vector<float>{};
    };
    std::vector<float> hint = rectOf("TextTaptap/Text"), model = rectOf("Result/CharacterResult");
    ASSERT_EQ(hint.size(), 4u);
    ASSERT_EQ(model.size(), 4u);
    EXPECT_GE(hint[0], 0);
    EXPECT_GT(hint[1], model[1] + 350);                         // above the shoes
    EXPECT_LT(hint[0] + hint[2] / 2, model[0] + model[2] / 4);  // beside the body, not on it
    EXPECT_GT(game.Find("Result/TextTaptap/Text")->Get<zv::Text>()->outlineWidth, 0);
    for (int i = 0; i < 25; ++i) game.Script("tap 540 900");
    EXPECT_EQ(counter->countTap, 20);
    EXPECT_EQ(counter->targetCurrent, counter->targetReal);
    EXPECT_EQ(LastArea()->alpha, 0);

    FinishSequence();
    EXPECT_FALSE(counter->canViewUp);
    EXPECT_GT(counter->valueOut, 0.85f * counter->targetReal);  // the smooth count-up eases in
    EXPECT_LE(counter->valueOut, counter->targetReal);
    EXPECT_FALSE(game.Active("Result/TextTaptap"));
    EXPECT_EQ(LastArea()->alpha, 1);
    EXPECT_TRUE(LastArea()->interactable);
    EXPECT_TRUE(game.Active("Result/Photo/Frame/ButtonSaveImage"));
    EXPECT_EQ(game.Find("Result/Photo")->Get<zv::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(game.Find("Result/LastArea/ButtonIdle/Badge/Count")->Get<zv::Text>()->text, "1");

    EXPECT_EQ(Pref("TIME_MAKE_UP_DONE"), 1);
    EXPECT_EQ(Pref("TOP_VIEW_INDEX"), 1);
    EXPECT_EQ(Pref("KEY_TUT_RESULT_PANEL"), 1);
    EXPECT_EQ(Count(game.AnalyticsNames(), "win_level_1"), 1);
    // The ad network's own load events reach attribution too; only the level counter matters here.
    ASSERT_EQ(CompletedLevelEvents().size(), 1u);
    EXPECT_EQ(CompletedLevelEvents()[0], "completed_level_1");

    // The roster holds the look just played, unplaced, byte for byte as saved.
    auto roster = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    ASSERT_TRUE(roster);
    ASSERT_EQ(roster->dataSaveCharacter.size(), 1u);
    EXPECT_FALSE(roster->dataSaveCharacter[0]->show);
    EXPECT_EQ(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""), WriteDataSave(*roster));

    // "Next" starts the second level under the curtain; the hand does not come back.
    game.Script("tap ButtonNext\nwait 2");
    EXPECT_TRUE(game.Active("Gameplay"));
    EXPECT_FALSE(game.Active("Result"));
    EXPECT_EQ(Pref("TIME_START_GAME_LEVEL"), 2);
    PlayLevel();
    game.Frames(2);
    EXPECT_EQ(Counter()->targetCurrent, Counter()->targetReal / 10);  // from the second level on, taps matter
    EXPECT_FALSE(game.Active("Result/TextTaptap/TutorialResultPanel"));
    FinishSequence();
    game.Script("tap ButtonIdle\nwait 2");
    EXPECT_TRUE(game.Active("Idle"));
    EXPECT_EQ(Pref("TIME_MAKE_UP_DONE"), 2);
}

TEST_F(ResultScenario, TenLevelsInARowEachEndOnAFinishedResult) {
    NewPlayerToFirstLevel();
    std::vector<int> beautySets;
    for (int level = 1; level <= 10; ++level) {
        game.Script("wait 1.6");
        for (int kind = 0; kind < 6; ++kind) {
            // A locked card asks for a video (none here): the other card is then taken, once
            // the wait veil has gone.
            game.Script(kind % 2 ? "tap 880 770\nframes 60\ntap 200 770"
                                 : "tap 200 770\nframes 60\ntap 880 770");
            if (kind < 5) game.Script("wait 3.2");
        }
        beautySets.push_back(zv::scene().FindFirstOfType<ZevoraController>(true)->currentIDSetBeauty);
        for (int i = 0; i < 400 && !game.Active("Result"); ++i) game.Frames(1);
        ASSERT_TRUE(game.Active("Result")) << level;
        FinishSequence();
        EXPECT_EQ(LastArea()->alpha, 1) << level;
        EXPECT_EQ(game.Find("Result/Photo")->Get<zv::CanvasGroup>()->alpha, 1) << level;
        game.Script("tap ButtonNext\nwait 2");
        ASSERT_TRUE(game.Active("Gameplay")) << level;
    }
    EXPECT_EQ(game.State()["levelsFinished"], 10);
    auto roster = ReadDataSave(game.host->Prefs().GetString("KEY_SAVE_CHARACTER", ""));
    ASSERT_TRUE(roster);
    EXPECT_EQ(roster->dataSaveCharacter.size(), 10u);
    // The eight open beauty sets come once each (the first level's from its bag too) before
    // any repeats.
    std::set<int> bag(beautySets.begin(), beautySets.begin() + 8);
    EXPECT_EQ(bag.size(), 8u);
}

// Passes every page request on to the game's own loader and notes which pages were asked for.
class RecordingStreamer : public zv::ITextureStreamer {
  public:
    explicit RecordingStreamer(zv::ITextureStreamer* real) : real_(real) {}
    void Prefetch(const std::shared_ptr<zv::Texture>& texture, bool wait, bool keep) override {
        asked.insert(texture.get());
        if (real_) real_->Prefetch(texture, wait, keep);
    }
    size_t pendingCount() const override { return real_ ? real_->pendingCount() : 0; }
    size_t residentBytes() const override { return real_ ? real_->residentBytes() : 0; }
    std::set<const zv::Texture*> asked;

  private:
    zv::ITextureStreamer* real_;
};

// Of the backgrounds, only the front one the screen opens on and the one behind the photo
// load during the finale; the rest of the screen's pages all do.
TEST_F(ResultScenario, FinaleLoadsOnlyTheBackgroundsTheResultDraws) {
    NewPlayerToFirstLevel();
    zv::ITextureStreamer* real = game.engine().service<zv::ITextureStreamer>();
    RecordingStreamer recorder(real);
    game.engine().SetService<zv::ITextureStreamer>(&recorder);
    struct Restore {
        zv::Engine& engine;
        zv::ITextureStreamer* streamer;
        ~Restore() { engine.SetService<zv::ITextureStreamer>(streamer); }
    } restore{game.engine(), real};
    ResultPanel* panel = UIManager::Instance()->ResultPanel();
    ASSERT_TRUE(panel && panel->bgFront && panel->bgBack && panel->backs.size() == 4u);
    std::set<const zv::Texture*> backs;
    for (const auto& b : panel->backs) backs.insert(b->texture.get());
    std::set<const zv::Texture*> fronts;
    for (int level = 1; level <= 4; ++level) {
        recorder.asked.clear();
        PlayLevel();
        const zv::Texture* front = panel->bgFront->sprite->texture.get();
        const zv::Texture* behind = panel->bgBack->sprite->texture.get();
        fronts.insert(front);
        for (const auto& texture : game.engine().resources().textureGroups["result"]) {
            const bool wanted =
                !backs.count(texture.get()) || texture.get() == front || texture.get() == behind;
            EXPECT_EQ(recorder.asked.count(texture.get()), wanted ? 1u : 0u) << level << " " << texture->file;
        }
        FinishSequence();
        game.Script("tap ButtonNext\nwait 2");
        ASSERT_TRUE(game.Active("Gameplay")) << level;
    }
    EXPECT_GE(fronts.size(), 2u);  // the front is still drawn at random
}

TEST_F(ResultScenario, CountersStopSendingEventsAtTheirLimits) {
    zv::IPrefs& prefs = game.host->Prefs();
    prefs.SetInt("TIME_MAKE_UP_DONE", 20);
    prefs.SetInt("TIME_START_GAME_LEVEL", 99);
    game.Script("restart\nwait 4.5");
    // A returning player with no coins goes straight into level 100.
    PlayLevel();
    EXPECT_EQ(Pref("TIME_MAKE_UP_DONE"), 21);
    EXPECT_EQ(Count(game.AnalyticsNames(), "win_level_100"), 1);
    EXPECT_TRUE(CompletedLevelEvents().empty());
    FinishSequence();
    game.Script("tap ButtonNext\nwait 2");
    PlayLevel();
    for (const auto& name : game.AnalyticsNames()) EXPECT_NE(name, "win_level_101");
}

TEST_F(ResultScenario, CompletedTierUnlocksItsSetAndTheNextTierStartsEmpty) {
    zv::IPrefs& prefs = game.host->Prefs();
    prefs.SetInt("TOP_VIEW_INDEX", 14);  // this level's target lies past the first tier's top
    prefs.SetInt("TIME_START_GAME_LEVEL", 3);
    game.Script("restart\nwait 4.5");
    PlayLevel();
    for (int i = 0; i < 20; ++i) game.Script("tap 540 900");
    FinishSequence(false);
    EXPECT_EQ(game.host->Prefs().GetString("KEY_SET_REWARD_UNLOCK", ""), "-1,10");
    EXPECT_EQ(Pref("CURRENT_SET_REWARD"), 13);
    EXPECT_EQ(Pref("MAX_VIEW_COUNT"), 1000000);
    EXPECT_EQ(Pref("TOP_VIEW_INDEX"), 0);
    EXPECT_EQ(Pref("TOP_VIEW_CURRENT"), 100000);
    EXPECT_EQ(Pref("COUNT_REWARD_VIEW_EARNED"), 0);
    // The first completion of a run shows what the milestones paid.
    EXPECT_TRUE(game.Active("Popups/RewardPopup"));
    EXPECT_EQ(game.Find("Popups/RewardPopup")->GetAllInChildren<RewardInRewardPopup>().size(), 6u);
    game.Script("wait 0.6\ntap BtnOK\nwait 1");
    EXPECT_FALSE(game.Active("Popups/RewardPopup"));

    // The best count is now a tenth of the new top, which earns no milestone.
    game.Script("tap ButtonNext\nwait 2");
    PlayLevel();
    FinishSequence();
    EXPECT_EQ(Pref("COUNT_REWARD_VIEW_EARNED"), 0);
    EXPECT_FALSE(game.Active("Popups/RewardPopup"));
    EXPECT_EQ(game.host->Prefs().GetString("KEY_SET_REWARD_UNLOCK", ""), "-1,10");
}

TEST_F(ResultScenario, EarnedKindIsOfferedInTheNextLevel) {
    game.host->Prefs().SetInt("TOP_VIEW_CURRENT", 15000);  // the tier's best already passes 10 %
    game.host->Prefs().SetInt("TIME_START_GAME_LEVEL", 3);
    game.Script("restart\nwait 4.5");
    PlayLevel();
    FinishSequence(false);
    EXPECT_EQ(Pref("COUNT_REWARD_VIEW_EARNED"), 1);
    ASSERT_TRUE(game.Active("Popups/RewardPopup"));
    EXPECT_EQ(game.Find("Popups/RewardPopup")->GetAllInChildren<RewardInRewardPopup>().size(), 1u);
    game.Script("wait 0.6\ntap BtnOK\nwait 1\ntap ButtonNext\nwait 2");
    ASSERT_TRUE(game.Active("Gameplay"));
    // The first kind of the order is hair, the kind of the first milestone: its reward piece
    // of set 10 is on the left card.
    game.Script("wait 1.6");
    Option* left = game.Find("Gameplay/LeftOption")->Get<Option>();
    EXPECT_EQ(left->kind, Kind::hair);
    EXPECT_EQ(left->id, 10);
}

TEST_F(ResultScenario, TwoSavedPhotosGetConsecutiveNumbersAndSkipTakenOnes) {
    NewPlayerToFirstLevel();
    for (int level = 0; level < 3; ++level) {
        if (level == 2) game.Script("fake gallery exists Zevora_2.png");
        PlayLevel();
        FinishSequence();
        game.Script("tap ButtonSaveImage\nframes 3");
        EXPECT_FALSE(game.Active("Result/Photo/Frame/ButtonSaveImage"));  // one save per photo
        game.Script("tap ButtonNext\nwait 2");
    }
    const auto& saves = game.fakes().gallery.saves();
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0].fileName, "Zevora_0.png");
    EXPECT_EQ(saves[1].fileName, "Zevora_1.png");
    EXPECT_EQ(saves[2].fileName, "Zevora_3.png");
    for (const auto& s : saves) {
        EXPECT_EQ(s.album, "Zevora");
        EXPECT_TRUE(s.pngSignature);
    }
    EXPECT_EQ(Pref("INDEX_SAVE_IMAGE"), 4);
    EXPECT_EQ(Count(game.AnalyticsNames(), "Save_Win_Result"), 3);
    EXPECT_TRUE(game.log.Contains("Media save result: True /fake-gallery/Zevora/Zevora_1.png"));
}

TEST_F(ResultScenario, RefusedGallerySaveIsOnlyLogged) {
    NewPlayerToFirstLevel();
    game.Script("fake gallery fail");
    PlayLevel();
    FinishSequence();
    game.Script("tap ButtonSaveImage\nframes 3");
    EXPECT_TRUE(game.log.Contains("Media save result: False "));
    EXPECT_FALSE(game.Active("Result/Photo/Frame/ButtonSaveImage"));
    EXPECT_EQ(Pref("INDEX_SAVE_IMAGE"), 1);
}

// A screen that cannot be read back (a driver without read-back, a lost context).
class FailingCapture : public zv::IScreenCapture {
  public:
    std::shared_ptr<zv::Texture> CaptureFrame() override { return nullptr; }
    bool SavePng(const zv::Texture&, const std::string&) override { return false; }
};

TEST_F(ResultScenario, FailedCaptureStillOffersBothButtonsWithOneWarning) {
    NewPlayerToFirstLevel();
    FailingCapture failing;
    zv::IScreenCapture* real = game.engine().service<zv::IScreenCapture>();
    game.engine().SetService<zv::IScreenCapture>(&failing);
    PlayLevel();
    FinishSequence();
    EXPECT_EQ(LastArea()->alpha, 1);
    EXPECT_TRUE(LastArea()->interactable);
    EXPECT_FALSE(game.Active("Result/Photo/Frame/ButtonSaveImage"));
    int warnings = 0;
    for (const auto& e : game.log.entries())
        if (e.level == zv::LogLevel::Warning && e.text.find("PHOTO") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    game.engine().SetService<zv::IScreenCapture>(real);
    game.Script("tap ButtonNext\nwait 2");
    EXPECT_TRUE(game.Active("Gameplay"));
}

TEST_F(ResultScenario, RatingPopupAfterTheFourthCloseWithItemsOpensTheStorePage) {
    NewPlayerToFirstLevel();
    UIManager* ui = UIManager::Instance();
    auto openAndClose = [&](std::vector<Kind> kinds) {
        ui->ActiveRewardPopup(10, kinds, nullptr);
        game.Script("wait 0.6\ntap BtnOK\nwait 0.8");
    };
    for (int i = 0; i < 3; ++i) {
        openAndClose({Kind::hair, Kind::shoe});
        EXPECT_FALSE(game.Active("Popups/RatePopup")) << i;
    }
    openAndClose({});  // without items it does not count
    EXPECT_EQ(Pref("SHOWRATEPOPUP1"), 3);
    EXPECT_FALSE(game.Active("Popups/RatePopup"));
    openAndClose({Kind::face});
    ASSERT_TRUE(game.Active("Popups/RatePopup"));
    EXPECT_TRUE(game.host->Prefs().HasKey("WASShowRate2"));
    game.Script("wait 0.6\ntap BtnLike\nwait 0.8");  // five stars by default
    EXPECT_EQ(game.fakes().urlOpener.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.zevora.dressup"});
    EXPECT_EQ(Count(game.AnalyticsNames(), "Rate_5_Star"), 1);
    openAndClose({Kind::face});
    EXPECT_FALSE(game.Active("Popups/RatePopup"));  // never a second time
}

}  // namespace
}  // namespace zevora
