// Saves that fail while the game runs (`fake saves fail full`, as a full disk would): the
// player is told on screen and why, the game goes on and tries again at every change and at
// the quit, what stays unsaved at the quit is named in the log, and the store on disk keeps
// the last save that worked.
#include <cstdlib>
#include <sstream>

#include "idle/data_save.h"
#include "support/game_harness.h"

namespace zevora {
namespace {

bool Logged(const zv::LogCapture& log, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(SaveFailureScenario, ThePlayerIsToldTheGameRetriesAndTheQuitNamesWhatWasNotSaved) {
    testing::GameHarness game;
    ASSERT_TRUE(game.started);
    DataSave roster;
    auto look = std::make_shared<DataSaveCharacter>();
    look->show = true;
    look->pos = {0, 40, 0};
    roster.dataSaveCharacter.push_back(look);
    game.Script("pref set MONEY_MONEY int 1000\npref set KEY_SAVE_CHARACTER string " + WriteDataSave(roster) +
                "\npref save\nrestart\nwait 4.5");
    ASSERT_TRUE(game.Active("Idle"));
    auto saves = game.State()["saves"];
    EXPECT_EQ(saves["failing"], false);
    EXPECT_EQ(saves["notice"], "");
    const int32_t savedMoney = game.State()["money"].get<int32_t>();
    EXPECT_FALSE(game.Active("SaveNotice/Strip"));

    // The disk fills up: the coins of every second still count, but do not reach the disk.
    game.Script("fake saves fail full\nwait 3");
    saves = game.State()["saves"];
    EXPECT_EQ(saves["failing"], true);
    EXPECT_EQ(saves["reason"], "the disk is full");
    EXPECT_GE(saves["failedSaves"].get<int>(), 2) << "every change tries again";
    EXPECT_EQ(saves["notice"], "Progress cannot be saved: the disk is full");
    EXPECT_EQ(saves["unsaved"], nlohmann::json::array({"MONEY_MONEY"}));
    const int32_t money = game.State()["money"].get<int32_t>();
    EXPECT_GE(money, savedMoney + 100);
    EXPECT_TRUE(Logged(game.log, "PREFS: save failed at "));
    if (const char* dir = std::getenv("ZEVORA_SHOTS"))
        game.Script(std::string("screenshot ") + dir + "/save_notice.png");

    // The quit tries once more, then names every change it could not write.
    game.log.Clear();
    game.Script("restart");
    EXPECT_TRUE(Logged(game.log,
                       "PREFS: quitting with 2 changes that could not be saved (the disk is full): "
                       "MONEY_MONEY, SAVE_TIME_PLAY_LAST_ORLUS"))
        << "the coins and the moment of leaving";
    EXPECT_TRUE(Logged(game.log, "PREFS: not saved: MONEY_MONEY = int "));

    // The new run reads the last save that worked; the disk is still full after the start.
    EXPECT_EQ(game.host->Prefs().GetInt("MONEY_MONEY"), savedMoney);
    game.Script("wait 4.5");
    EXPECT_EQ(game.State()["saves"]["failing"], true);
    EXPECT_TRUE(game.Active("SaveNotice/Strip"));

    // Room again: the next change saves everything that was kept, and the notice goes.
    game.Script("fake saves ok\nwait 1.5");
    saves = game.State()["saves"];
    EXPECT_EQ(saves["failing"], false);
    EXPECT_EQ(saves["notice"], "");
    EXPECT_EQ(saves["unsaved"], nlohmann::json::array());
    EXPECT_FALSE(game.Active("SaveNotice/Strip"));
    EXPECT_TRUE(Logged(game.log, "saving works again"));
}

TEST(SaveFailureScenario, AFakeSavesWordOtherThanTheFourIsAScriptError) {
    testing::GameHarness game;
    ASSERT_TRUE(game.started);
    ScriptParseResult parsed = ParseScript("fake saves fail sunspots");
    ASSERT_TRUE(parsed.ok());
    std::ostringstream out;
    ScriptRunner runner(*game.host, out);
    std::string error;
    EXPECT_FALSE(runner.Run(parsed.commands, &error));
    EXPECT_NE(error.find("fake saves wants fail full|readonly|io, or ok"), std::string::npos) << error;
}

}  // namespace
}  // namespace zevora
