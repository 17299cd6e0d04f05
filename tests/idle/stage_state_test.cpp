#include "content/assets_utils.h"
#include "idle/data_save.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "idle/so_stage_state.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class StageStateTest : public testing::GameFixture {
  protected:
    StageStateTest() {
        engine->resources().Add<SO_ActionIdleCharacter>(AssetsUtils::kActionIdleCharacterPath, action);
    }

    std::string slotText(SO_StageState& s, int stage) {
        zv::Text t;
        s.UpdateTextNumberSlotStage(&t, stage);
        return t.text;
    }

    std::shared_ptr<SO_ActionIdleCharacter> action = std::make_shared<SO_ActionIdleCharacter>();
};

TEST_F(StageStateTest, AFreshInstallationSavesThreeStagesOfThreeSlots) {
    SO_StageState* s = SO_StageState::Instance();
    EXPECT_EQ(std::get<std::string>(prefs.Saved().at("KEY_SAVE_DATA_STAGE")),
              "{\"dataStage\":[{\"currentNumber\":0,\"currentMax\":3},{\"currentNumber\":0,\"currentMax\":3},"
              "{\"currentNumber\":0,\"currentMax\":3}]}");
    EXPECT_EQ(slotText(*s, 0), "0/3");
    EXPECT_TRUE(s->CheckCanShowMoreDancer(2));
}

TEST_F(StageStateTest, SlotsAreBoughtUpTheLadderAndEightOfEightReadsMax) {
    SO_StageState* s = SO_StageState::Instance();
    int raised = 0;
    zv::Connection counting = action->SetAction([&] { ++raised; });
    struct Step {
        int max, price, more, after;
    };
    for (Step step : {Step{3, 100000, 1, 4}, Step{4, 300000, 2, 6}, Step{6, 500000, 2, 8}}) {
        ASSERT_EQ(s->dataStageSave.dataStage[1].currentMax, step.max);
        EXPECT_FALSE(s->CheckMaxSlot(1));
        EXPECT_EQ(s->GetMoneyBuySlotNext(1), step.price);
        EXPECT_EQ(s->GetSlotMoreNext(1), step.more);
        s->SuccessAddSlot(1);
        EXPECT_EQ(s->dataStageSave.dataStage[1].currentMax, step.after);
    }
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(s->CheckMaxSlot(1));
    s->SuccessAddSlot(1);  // nothing above eight
    EXPECT_EQ(s->dataStageSave.dataStage[1].currentMax, 8);
    for (int i = 0; i < 7; ++i) s->AddDancerToStage(1);
    EXPECT_EQ(slotText(*s, 1), "7/8");
    EXPECT_TRUE(s->CheckCanShowMoreDancer(1));
    s->AddDancerToStage(1);
    EXPECT_EQ(slotText(*s, 1), "MAX");
    EXPECT_FALSE(s->CheckCanShowMoreDancer(1));
    // Saved at every change and read back on the next run.
    auto saved = ReadDataStageSave(std::get<std::string>(prefs.Saved().at("KEY_SAVE_DATA_STAGE")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dataStage[1].currentNumber, 8);
    EXPECT_EQ(saved->dataStage[0].currentMax, 3);
}

TEST_F(StageStateTest, AnUnreadableRecordIsKeptAndRebuiltFromThePlacedLooks) {
    for (const char* bad : {"{\"dataStage\":[{\"currentNumber\":1", "{\"dataStage\":[{},{}]}"}) {
        engine.reset();
        RunStatics::ResetAll();
        engine = std::make_unique<zv::Engine>(clock, 1234);
        engine->SetPrefs(&prefs);
        engine->resources().Add<SO_ActionIdleCharacter>(AssetsUtils::kActionIdleCharacterPath, action);
        DataSave roster;
        for (int stage : {1, 2, 1, 0, 2, 2, 2, 2, -1}) {
            auto c = std::make_shared<DataSaveCharacter>();
            c->show = stage >= 0;
            c->stage = stage < 0 ? 0 : stage;
            roster.dataSaveCharacter.push_back(c);
        }
        prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(roster));
        prefs.SetString("KEY_SAVE_DATA_STAGE", bad);
        OrluManager::Instance();
        SO_StageState* s = SO_StageState::Instance();
        EXPECT_EQ(prefs.GetString("KEY_SAVE_DATA_STAGE_UNREADABLE", ""), bad);
        EXPECT_TRUE(
            log.Contains("IDLE: the stage record could not be read; kept under "
                         "KEY_SAVE_DATA_STAGE_UNREADABLE and rebuilt from the placed looks"))
            << bad;
        const auto& st = s->dataStageSave.dataStage;
        EXPECT_EQ(st[0].currentNumber, 1);
        EXPECT_EQ(st[0].currentMax, 3);
        EXPECT_EQ(st[1].currentNumber, 2);
        EXPECT_EQ(st[2].currentNumber, 5);  // five stand there: slots enough for them
        EXPECT_EQ(st[2].currentMax, 6);
        EXPECT_TRUE(ReadDataStageSave(prefs.GetString("KEY_SAVE_DATA_STAGE", "")));
    }
}

}  // namespace
}  // namespace zevora
