/*
 * Checks that the dancer and slot counts of three stages are saved, grow along a fixed ladder of
 * slot sizes and survive a damaged record. Each test gets the state from
 * SO_StageState::Instance(), changes it through calls or through text planted in prefs, then
 * compares the live fields with the JSON under KEY_SAVE_DATA_STAGE. The fixture registers the
 * action asset, and the last test plants its records, before Instance() is called.
 */
#include <optional>

#include "content/assets_utils.h"
#include "idle/data_save.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "idle/so_stage_state.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// A log line holding `part`, at `level` when one is given.
bool Logged(const zv::LogCapture& log, const std::string& part, std::optional<zv::LogLevel> level = {}) {
    for (const auto& e : log.entries())
        if ((!level || e.level == *level) && e.text.find(part) != std::string::npos) return true;
    return false;
}

class StageStateTest : public testing::GameFixture {
  protected:
    // The same shared pointer goes into the resources and stays in action, so a test can subscribe
    // to the very asset that the stage state raises.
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
    // The rows form one chain: each after is max plus more (3+1=4, 4+2=6, 6+2=8) and is the next
    // row's max, so the order matters and the ASSERT stops at the first broken link.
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
    // Having the largest slot count does not yet read MAX: seven dancers still show 7/8, and the
    // eighth changes the text.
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

// A record that does not read back whole is copied aside and logged; the stages that did
// not read are rebuilt from the roster's placed looks (slots enough for them, on the ladder),
// the others keep what they held.
TEST_F(StageStateTest, ARecordThatDoesNotReadBackWholeIsKeptAsideAndRebuiltFromThePlacedLooks) {
    struct Case {
        const char* text;
        const char* problem;
        std::array<int, 3> slots;  // currentMax after the load
    };
    // The roster below places 1, 2 and 5 looks on stages 0, 1 and 2. A rebuilt stage gets the
    // smallest ladder size that holds its looks, so 1 and 2 give 3, and 5 gives 6. In the last row
    // stage 2 goes from 8 to 6 because its record is rejected, while stages 0 and 1 keep 4 and 6.
    const Case cases[] = {
        {R"({"dataStage":[{"currentNumber":1)", "not JSON", {3, 3, 6}},
        {R"({"dataStage":[{},{}]})", "dataStage is not a list of three stages", {3, 3, 6}},
        {R"({"dataStage":{"0":{"currentMax":8}}})", "dataStage is not a list of three stages", {3, 3, 6}},
        {R"("stages")", "the record is not an object", {3, 3, 6}},
        {R"({"dataStage":[{"currentNumber":1,"currentMax":8},{"currentNumber":2,"currentMax":"eight"},)"
         R"({"currentNumber":5,"currentMax":8}]})",
         "stage 1: currentMax is a string, not a whole number within 32 bits",
         {8, 3, 8}},
        {R"({"dataStage":[{"currentNumber":1,"currentMax":4},{"currentNumber":2,"currentMax":6},)"
         R"({"currentNumber":5.5,"currentMax":8}]})",
         "stage 2: currentNumber is a number that does not fit",
         {4, 6, 6}},
    };
    for (const Case& c : cases) {
        // Instance() must load afresh for each case, so the engine, statics, prefs and log of the
        // previous case go first, and the new engine needs its prefs and action asset again.
        engine.reset();
        RunStatics::ResetAll();
        prefs.DeleteAll();
        log.Clear();
        engine = std::make_unique<zv::Engine>(clock, 1234);
        engine->SetPrefs(&prefs);
        engine->resources().Add<SO_ActionIdleCharacter>(AssetsUtils::kActionIdleCharacterPath, action);
        DataSave roster;
        // -1 stands for a look that is not shown: it is written with stage 0 but show false, so
        // stage 0 must count one look, not two.
        for (int stage : {1, 2, 1, 0, 2, 2, 2, 2, -1}) {
            auto look = std::make_shared<DataSaveCharacter>();
            look->show = stage >= 0;
            look->stage = stage < 0 ? 0 : stage;
            roster.dataSaveCharacter.push_back(look);
        }
        prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(roster));
        prefs.SetString("KEY_SAVE_DATA_STAGE", c.text);
        // The roster is loaded before the stage state, whose rebuild counts its placed looks.
        OrluManager::Instance();
        SO_StageState* s = SO_StageState::Instance();
        EXPECT_EQ(std::get<std::string>(prefs.Saved().at("KEY_SAVE_DATA_STAGE_UNREADABLE")), c.text);
        EXPECT_TRUE(Logged(log, std::string("IDLE: the stage record could not be read whole (") + c.problem,
                           zv::LogLevel::Error))
            << c.text;
        EXPECT_TRUE(Logged(log, "kept under KEY_SAVE_DATA_STAGE_UNREADABLE and rebuilt")) << c.text;
        const auto& st = s->dataStageSave.dataStage;
        EXPECT_EQ(st[0].currentNumber, 1) << c.text;
        EXPECT_EQ(st[1].currentNumber, 2) << c.text;
        EXPECT_EQ(st[2].currentNumber, 5) << c.text;  // five stand there: slots enough for them
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(st[i].currentMax, c.slots[i]) << c.text << " stage " << i;
        // A preset value proves that a successful read assigns problem instead of leaving it as it
        // was.
        std::string problem = "unset";
        EXPECT_TRUE(ReadDataStageSave(prefs.GetString("KEY_SAVE_DATA_STAGE", ""), &problem));
        EXPECT_EQ(problem, "") << "what is saved now reads back whole";
    }
}

}  // namespace
}  // namespace zevora
