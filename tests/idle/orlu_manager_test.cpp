#include "idle/orlu_manager.h"

#include <optional>

#include "core/money_data.h"
#include "platform/time/stored_date.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// A log line holding `part`, at `level` when one is given.
bool Logged(const zv::LogCapture& log, const std::string& part, std::optional<zv::LogLevel> level = {}) {
    for (const auto& e : log.entries())
        if ((!level || e.level == *level) && e.text.find(part) != std::string::npos) return true;
    return false;
}

using OrluManagerTest = testing::GameFixture;

// A roster whose entries are placed (true) or waiting (false), in order.
DataSave Roster(std::initializer_list<bool> shown) {
    DataSave save;
    int id = 1;
    for (bool s : shown) {
        auto c = std::make_shared<DataSaveCharacter>();
        c->show = s;
        c->data.idHair = id++;
        save.dataSaveCharacter.push_back(c);
    }
    return save;
}

TEST_F(OrluManagerTest, RosterRecordIsWrittenExactlyAndReadBack) {
    DataSave save;
    DataSaveCharacter c;
    c.show = true;
    c.pos = {12.5f, 0.1f, 0};
    c.data = {1, 2, 3, 4, 5, 6};
    c.stage = 2;
    save.dataSaveCharacter.push_back(std::make_shared<DataSaveCharacter>(c));
    const std::string text = WriteDataSave(save);
    EXPECT_EQ(
        text,
        "{\"dataSaveCharacter\":[{\"show\":true,\"pos\":{\"x\":12.5,\"y\":0.10000000149011612,\"z\":0.0},"
        "\"data\":{\"idHair\":1,\"idShirt\":2,\"idSkirt\":3,\"idAccessory\":4,\"idShoe\":5,\"idFace\":6},"
        "\"stage\":2}]}");
    auto back = ReadDataSave("{\"dataSaveCharacter\":[{\"show\":true,\"extra\":1,\"data\":{\"idFace\":9}}]}");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->dataSaveCharacter.size(), 1u);
    EXPECT_TRUE(back->dataSaveCharacter[0]->show);
    EXPECT_EQ(back->dataSaveCharacter[0]->data.idFace, 9);
    EXPECT_EQ(back->dataSaveCharacter[0]->stage, 0);
}

TEST_F(OrluManagerTest, IncomeComesFromPlacedDancersAndSavedLooksJoinUnplaced) {
    DataSave save = Roster({true, false, true});
    prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(save));
    OrluManager* m = OrluManager::Instance();
    EXPECT_EQ(m->MoneyPerSecond, 100);
    m->SaveCharacter({7, 7, 7, 7, 7, 7});
    EXPECT_EQ(m->GetNumberCharacterUnactive(), 2);
    auto stored = ReadDataSave(std::get<std::string>(prefs.Saved().at("KEY_SAVE_CHARACTER")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dataSaveCharacter.back()->data.idHair, 7);
}

TEST_F(OrluManagerTest, OneSavedLookIsStoredExactly) {
    OrluManager::Instance()->SaveCharacter({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(
        std::get<std::string>(prefs.Saved().at("KEY_SAVE_CHARACTER")),
        "{\"dataSaveCharacter\":[{\"show\":false,\"pos\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},"
        "\"data\":{\"idHair\":1,\"idShirt\":2,\"idSkirt\":3,\"idAccessory\":4,\"idShoe\":5,\"idFace\":6},"
        "\"stage\":0}]}");
}

TEST_F(OrluManagerTest, NewestWaitingLookIsTheLastUnplacedEntry) {
    OrluManager* m = OrluManager::Instance();
    auto none = m->GetNewCharacterSave();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->data, DataCharacter{});
    EXPECT_TRUE(m->DataSave.dataSaveCharacter.empty());  // the empty entry is not added
    EXPECT_EQ(m->GetNumberCharacterUnactive(), 0);

    m->DataSave = Roster({true, false, true, false});
    EXPECT_EQ(m->GetNewCharacterSave(), m->DataSave.dataSaveCharacter[3]);  // the very entry: B
    EXPECT_EQ(m->GetNumberCharacterUnactive(), 2);
    m->DataSave.dataSaveCharacter[3]->show = true;
    EXPECT_EQ(m->GetNewCharacterSave(), m->DataSave.dataSaveCharacter[1]);
    m->UpdateSkeletonNewCharacter(nullptr);  // no skeleton: nothing to dress
    OrluManager::UpdateSkeletonWithData(nullptr, m->GetNewCharacterSave().get());
}

// Any roster that does not read back whole is copied aside and logged before the game goes
// on with what could be read, so the next finished look does not write over the player's.
TEST_F(OrluManagerTest, ARosterThatDoesNotReadBackWholeIsKeptAsideAndLogged) {
    const std::string look = R"({"show":true,"pos":{"x":1.0,"y":2.0,"z":0.0},"data":{"idHair":3},"stage":1})";
    struct Case {
        std::string text;
        size_t looksKept;
        const char* problem;  // in the log line
    };
    const Case cases[] = {
        {"{oops", 0, "not JSON"},
        {R"({"dataSaveCharacter":{"0":)" + look + "}}", 0, "dataSaveCharacter is not a list"},
        {R"("a string")", 0, "the record is not an object"},
        {R"({"dataSaveCharacter":"looks"})", 0, "dataSaveCharacter is not a list"},
        {R"({"dataSaveCharacter":[)" + look + R"(,7]})", 1, "entry 1 is not an object"},
        {R"({"dataSaveCharacter":[{"show":"yes"},)" + look + "]}", 2,
         "entry 0: show is a string, not a boolean"},
        {R"({"dataSaveCharacter":[{"pos":[1,2]}]})", 1, "entry 0: pos is an array, not an object"},
        {R"({"dataSaveCharacter":[{"pos":{"x":"left"}}]})", 1, "entry 0 pos: x is a string, not a number"},
        {R"({"dataSaveCharacter":[{"data":{"idFace":4294967297}}]})", 1,
         "entry 0 data: idFace is a number that does not fit, not a whole number within 32 bits"},
        {R"({"dataSaveCharacter":[{"stage":null}]})", 1, "entry 0: stage is null, not a whole number"},
    };
    for (const Case& c : cases) {
        engine.reset();
        RunStatics::ResetAll();
        prefs.DeleteAll();
        engine = std::make_unique<zv::Engine>(clock, 1234);
        engine->SetPrefs(&prefs);
        log.Clear();
        prefs.SetString("KEY_SAVE_CHARACTER", c.text);
        OrluManager* m = OrluManager::Instance();
        EXPECT_EQ(m->DataSave.dataSaveCharacter.size(), c.looksKept) << c.text;
        EXPECT_EQ(std::get<std::string>(prefs.Saved().at("KEY_SAVE_CHARACTER_UNREADABLE")), c.text)
            << "copied aside and saved";
        EXPECT_TRUE(Logged(log, "IDLE: the saved looks could not be read whole (", zv::LogLevel::Error))
            << c.text;
        EXPECT_TRUE(Logged(log, c.problem)) << c.text;
        // The next finished look keeps the copy.
        m->SaveCharacter({1, 2, 3, 4, 5, 6});
        EXPECT_EQ(prefs.GetString("KEY_SAVE_CHARACTER_UNREADABLE", ""), c.text);
    }
    // A whole record, members missing or unknown included, is read without a copy.
    engine.reset();
    RunStatics::ResetAll();
    prefs.DeleteAll();
    engine = std::make_unique<zv::Engine>(clock, 1234);
    engine->SetPrefs(&prefs);
    prefs.SetString("KEY_SAVE_CHARACTER", R"({"dataSaveCharacter":[{"show":true,"extra":[1]},{}],"more":1})");
    EXPECT_EQ(OrluManager::Instance()->DataSave.dataSaveCharacter.size(), 2u);
    EXPECT_FALSE(prefs.HasKey("KEY_SAVE_CHARACTER_UNREADABLE"));
}

TEST_F(OrluManagerTest, ASecondUnreadableRosterDoesNotOverwriteTheFirstCopy) {
    prefs.SetString("KEY_SAVE_CHARACTER_UNREADABLE", "{first");
    prefs.SetString("KEY_SAVE_CHARACTER", "{second");
    OrluManager::Instance();
    EXPECT_EQ(prefs.GetString("KEY_SAVE_CHARACTER_UNREADABLE", ""), "{first");
    EXPECT_EQ(prefs.GetString("KEY_SAVE_CHARACTER_UNREADABLE_2", ""), "{second");
    EXPECT_TRUE(Logged(log, "kept under KEY_SAVE_CHARACTER_UNREADABLE_2"));
}

TEST_F(OrluManagerTest, OfflineEarningsAreCappedAtThreeHours) {
    clock.SetFixedOffset(0);
    DataSave save = Roster({true, true});
    prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(save));
    OrluManager* m = OrluManager::Instance();
    EXPECT_EQ(m->GetMoneyOffLine(), 0);  // never left yet
    struct Case {
        double awaySeconds;
        int32_t paid;
    };
    for (Case c : {Case{7200, 864000}, Case{5 * 3600, 1296000}, Case{-100, 0}}) {
        MoneyData::SetMoney(0);
        m->SaveLastTimePlay();
        clock.SetUtc(clock.utcNow() + static_cast<zv::Ticks>(c.awaySeconds * zv::kTicksPerSecond));
        EXPECT_EQ(m->GetMoneyOffLine(), c.paid) << c.awaySeconds;
        EXPECT_EQ(MoneyData::Money(), c.paid);
    }
}

// Thousands of placed looks: elapsed × income passes 32 bits. The product is taken wide
// and the balance saturates as AddMoney does (it was stored as -2147483148 before).
TEST_F(OrluManagerTest, OfflineEarningsOfThousandsOfDancersSaturateInsteadOfOverflowing) {
    struct Case {
        int64_t elapsed;
        int32_t perSecond;
        int32_t amount;
    };
    const Case cases[] = {
        {1800, 50, 108000},          {10800, 198850, 2147483647},  // 2,147,580,000 before × 1.2
        {10800, 250000, 2147483647}, {10800, 2147483647, 2147483647}, {0, 2147483647, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrluManager::OfflineAmount(c.elapsed, c.perSecond), c.amount)
            << c.elapsed << " " << c.perSecond;

    clock.SetFixedOffset(0);
    DataSave many;
    for (int i = 0; i < 5000; ++i) {
        auto c = std::make_shared<DataSaveCharacter>();
        c->show = true;
        many.dataSaveCharacter.push_back(c);
    }
    prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(many));
    MoneyData::SetMoney(100);
    OrluManager* m = OrluManager::Instance();
    EXPECT_EQ(m->MoneyPerSecond, 250000);
    m->SaveLastTimePlay();
    clock.SetUtc(clock.utcNow() + 4 * 3600 * zv::kTicksPerSecond);
    EXPECT_EQ(m->GetMoneyOffLine(), 2147483647);
    EXPECT_EQ(MoneyData::Money(), 2147483647);
    EXPECT_EQ(prefs.Saved().at("MONEY_MONEY"), zv::PrefValue(int32_t{2147483647}));
}

// The span paid at a start is settled in the same save as the coins: a game killed right
// after the payment, or a clock set back and forth again, is not paid for it a second time.
TEST_F(OrluManagerTest, TheSameSpanIsNeverPaidTwice) {
    clock.SetFixedOffset(0);
    prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(Roster({true})));
    auto restartAfter = [&](int64_t seconds, bool killed) {
        if (!killed) OrluManager::Instance()->SaveLastTimePlay();
        engine.reset();
        RunStatics::ResetAll();
        if (killed) prefs.SimulateKill();
        clock.SetUtc(clock.utcNow() + seconds * zv::kTicksPerSecond);
        engine = std::make_unique<zv::Engine>(clock, 1234);
        engine->SetPrefs(&prefs);
        return OrluManager::Instance()->GetMoneyOffLine();
    };
    OrluManager::Instance();
    struct Step {
        int64_t seconds;  // the clock moves on by this while the game is closed
        bool killed;      // the run before ended without an orderly quit
        int32_t paid;
    };
    const Step steps[] = {
        {1800, false, 108000},         // half an hour with one dancer
        {0, true, 0},                  // killed right after that payment
        {-86400, false, 0},            // the clock set back a day
        {86400 + 600, false, 36000},   // and forward again: only the ten new minutes
        {31557600, false, 648000},     // a year on: the three-hour cap
        {-31557600, false, 0},         // a year back
        {31557600 + 60, false, 3600},  // and on again: the one new minute
    };
    for (const Step& s : steps) EXPECT_EQ(restartAfter(s.seconds, s.killed), s.paid) << s.seconds;
    EXPECT_TRUE(
        log.Contains(zv::LogLevel::Message,
                     "IDLE: the clock stands before the end of the offline time already paid - nothing is "
                     "paid for this absence"));
}

TEST_F(OrluManagerTest, RewardKindsAndSpecialSets) {
    OrluManager* m = OrluManager::Instance();
    m->listKinds->push_back(Kind::shoe);
    EXPECT_TRUE(m->CheckReward(Kind::shoe));
    EXPECT_FALSE(m->CheckReward(Kind::hair));
    EXPECT_EQ(OrluManager::SET_22(), 0);
    OrluManager::SetSET_22(22);
    EXPECT_EQ(prefs.Saved().at("SET_22"), zv::PrefValue(int32_t{22}));
}

}  // namespace
}  // namespace zevora
