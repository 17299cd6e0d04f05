// The Christmas week on the real game: the event button after the first level, the result
// strip filling level by level, the popup opening at a reached reward, a claim showing the
// set's six pieces, and the next level dealing that set.
#include <cstdlib>
#include <string>

#include "core/global_field_utils.h"
#include "event/noel_event_popup.h"
#include "event/noel_progress.h"
#include "flow/ui_manager.h"
#include "level/zevora_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "result/result_panel.h"
#include "result/reward_popup.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

class EventScenario : public ::testing::TestWithParam<bool> {
  protected:
    std::vector<std::string> Args() {
        std::vector<std::string> a = {"--clock", "2026-12-24T10:00:00"};
        if (GetParam()) a.push_back("--tablet");
        return a;
    }
    // ZEVORA_EVENT_SHOTS=DIR keeps screenshots of the run for review.
    void Shot(GameHarness& h, const std::string& name) {
        const char* dir = std::getenv("ZEVORA_EVENT_SHOTS");
        if (!dir) return;
        h.Script(std::string("screenshot ") + dir + "/" + (GetParam() ? "tablet_" : "phone_") + name +
                 ".png");
    }
    // One level as a player picks: the left card after each deal, to the result screen.
    void PlayLevel(GameHarness& h) {
        for (int kind = 0; kind < 6; ++kind) h.Script("wait 1.6\ntap LeftOption\nwait 1.6");
        h.Script("wait 3");
        ASSERT_TRUE(h.Active("Result"));
    }
    float ButtonAlpha(GameHarness& h) {
        zv::SceneObject* b = h.Find("Gameplay/BtnNoelEvent");
        return b ? b->Get<zv::CanvasGroup>()->alpha : -1;
    }
};

TEST_P(EventScenario, ChristmasWeekFromTheFirstLevelToAClaimedSet) {
    GameHarness h(Args());
    ASSERT_TRUE(h.started);
    h.Script("wait 4.5");
    ASSERT_TRUE(h.Active("Gameplay"));
    EXPECT_FLOAT_EQ(ButtonAlpha(h), 0) << "no event button before the first level";

    ResultPanel* result = UIManager::Instance()->ResultPanel();
    ASSERT_NE(result, nullptr);
    // The strip as the result screen finds it among its children.
    INoelProgress* progress = result->object().GetInChildren<INoelProgress>(true);
    ASSERT_NE(progress, nullptr);
    auto* strip = dynamic_cast<NoelProgress*>(progress);
    ASSERT_NE(strip, nullptr);
    // Two levels: each level's scene costs memory, and the fifth reward's ten levels are
    // covered by the strip's own test.
    const char* expected[] = {"1/2", "2/2"};
    for (int level = 1; level <= 2; ++level) {
        PlayLevel(h);
        // What the result sequence does once the milestone claims have shown.
        progress->ActiveProgress();
        h.Script("wait 0.6");
        EXPECT_EQ(strip->textProgress->text, expected[level - 1]) << level;
        EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), level);
        Shot(h, "strip_" + std::to_string(level));
        if (level == 2) {
            h.Script("wait 0.3");
            EXPECT_EQ(h.State()["popups"], nlohmann::json::array())
                << "the popup waits 0.7 s after the bar fills";
            h.Script("wait 0.6");
            EXPECT_EQ(h.State()["popups"], nlohmann::json::array({"NoelEventPopup"}));
            Shot(h, "popup");
            EXPECT_EQ(h.Find("Popups/NoelEventPopup/Board/TextTimeLeft")->Get<zv::Text>()->text,
                      "Time Left : 3d:13h:59m");
            ASSERT_TRUE(h.Active("Popups/NoelEventPopup/Board/Content/Reward1/BtnClaim"));
            EXPECT_FALSE(h.Active("Popups/NoelEventPopup/Board/Content/Reward2/BtnClaim"));
            h.Script("tap Reward1/BtnClaim\nwait 0.8");
            Shot(h, "claim");
            EXPECT_TRUE(GlobalFieldUtils::SET_24());
            RewardPopup* reward = UIManager::Instance()->RewardPopup();
            ASSERT_EQ(reward->cacheReward.size(), 6u);
            const char* order[] = {"face", "hair", "shirt", "shoe", "skirt", "accessory"};
            for (size_t i = 0; i < 6; ++i) {
                auto* icon = reward->cacheReward[i]->Get<zv::Image>();
                ASSERT_TRUE(icon->sprite) << i;
                EXPECT_EQ(icon->sprite->name, std::string("itemicon/") + order[i] + "_24");
            }
            h.Script("tap BtnOK\nwait 0.8");
            EXPECT_TRUE(
                h.Find("Popups/NoelEventPopup/Board/Content/Reward1/Tick")->Get<zv::Image>()->enabled());
            EXPECT_FALSE(h.Active("Popups/NoelEventPopup/Board/Content/Reward1/BtnClaim"));
            h.Script("tap NoelEventPopup/Board/BtnClose\nwait 0.8");
            EXPECT_EQ(h.State()["popups"], nlohmann::json::array());
        }
        UIManager::Instance()->BackToGameplay();
        h.Script("wait 2");
        ASSERT_TRUE(h.Active("Gameplay"));
        EXPECT_FLOAT_EQ(ButtonAlpha(h), 1) << level;
        if (level == 2) {
            auto* controller = h.Find("Gameplay")->GetInChildren<ZevoraController>(true);
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->currentIDSetBeauty, 24) << "the claimed set is the next level's beauty set";
            Shot(h, "next_level");
        }
    }

    Shot(h, "button");

    // After the week the button, the strip and the Christmas backdrop are gone; the points stay.
    h.Script("clock set 2026-12-28T00:00:00");
    progress->ActiveProgress();
    EXPECT_FLOAT_EQ(strip->canvas->alpha, 0);
    EXPECT_FALSE(strip->canvas->blocksRaycasts);
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 2);
    UIManager::Instance()->ShowIdle();
    h.Script("wait 2");
    ASSERT_TRUE(h.Active("Idle"));
    EXPECT_FLOAT_EQ(h.Find("Idle/BtnNoelEvent")->Get<zv::CanvasGroup>()->alpha, 0);
    UIManager::Instance()->BackToGameplay();
    h.Script("wait 2");
    ASSERT_TRUE(h.Active("Gameplay"));
    EXPECT_FLOAT_EQ(ButtonAlpha(h), 0);
    EXPECT_EQ(h.Find("Gameplay/BG")->Get<zv::Image>()->sprite->name, "ui/play_bg");
    EXPECT_TRUE(GlobalFieldUtils::SET_24());
}

// The player presses Next while the strip fills the first reward: the popup must not open
// behind the curtain (it stops the time the curtain runs on, and the game stayed frozen there).
TEST_P(EventScenario, NextPressedWhileTheRewardFillsLeadsToTheNextLevel) {
    GameHarness h(Args());
    ASSERT_TRUE(h.started);
    h.Script("wait 4.5");
    INoelProgress* progress =
        UIManager::Instance()->ResultPanel()->object().GetInChildren<INoelProgress>(true);
    ASSERT_NE(progress, nullptr);
    for (int level = 1; level <= 2; ++level) {
        PlayLevel(h);
        progress->ActiveProgress();
        UIManager::Instance()->BackToGameplay();
        h.Script("wait 3");
        ASSERT_TRUE(h.Active("Gameplay")) << level;
        EXPECT_EQ(h.State()["popups"], nlohmann::json::array()) << level;
        EXPECT_EQ(h.State()["timeScale"], 1.0) << level;
    }
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 2) << "the reward is reached; the gift button opens it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EventScenario, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tablet" : "Phone"; });

}  // namespace
}  // namespace zevora::testing
