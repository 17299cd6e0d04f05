#include "idle/orlu_manager.h"

#include "core/money_data.h"
#include "platform/time/stored_date.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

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

TEST_F(OrluManagerTest, UnreadableRosterIsKeptAside) {
    prefs.SetString("KEY_SAVE_CHARACTER", "{oops");
    OrluManager* m = OrluManager::Instance();
    EXPECT_TRUE(m->DataSave.dataSaveCharacter.empty());
    EXPECT_EQ(prefs.GetString("KEY_SAVE_CHARACTER_UNREADABLE", ""), "{oops");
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
