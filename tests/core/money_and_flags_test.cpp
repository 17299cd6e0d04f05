/*
 * Exercises the money balance and the stored flags through their static accessors, on top of the
 * fixture's prefs. Some tests also read prefs.Saved() to show that a write is saved without a
 * separate call. Refused payments are observed through the static NoticeSink, which the fixture
 * points at its own list.
 */
#include <limits>

#include "core/global_field_utils.h"
#include "core/money_data.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class MoneyAndFlags : public testing::GameFixture {
  protected:
    MoneyAndFlags() {
        MoneyData::NoticeSink() = [this](const char* text) { notices.push_back(text); };
    }
    // The sink is static and its lambda holds this, so it must be cleared before the fixture goes
    // away.
    ~MoneyAndFlags() override { MoneyData::NoticeSink() = nullptr; }
    std::vector<std::string> notices;
};

TEST_F(MoneyAndFlags, FreshInstallDefaults) {
    EXPECT_EQ(MoneyData::Money(), 0);
    EXPECT_EQ(GlobalFieldUtils::TIME_MAKE_UP_DONE(), 0);
    EXPECT_EQ(GlobalFieldUtils::TIME_START_GAME_LEVEL(), 0);
    EXPECT_TRUE(GlobalFieldUtils::FIRST_USER());
    for (int id = 24; id <= 28; ++id) EXPECT_FALSE(GlobalFieldUtils::ChristmasSetClaimed(id)) << id;
}

// A balance equal to the price is refused: 100 for 100 changes nothing, 101 for 100 leaves 1, and
// even a price of 0 is refused at balance 0.
TEST_F(MoneyAndFlags, UseMoneyNeedsStrictlyMoreThanThePrice) {
    struct Case {
        int balance, price;
        bool paid;
        int after;
    };
    for (Case c : {Case{100, 100, false, 100}, Case{101, 100, true, 1}, Case{0, 0, false, 0}}) {
        MoneyData::SetMoney(c.balance);
        notices.clear();
        bool called = false;
        MoneyData::UseMoney(c.price, [&] { called = true; });
        EXPECT_EQ(called, c.paid) << c.balance << " for " << c.price;
        EXPECT_EQ(MoneyData::Money(), c.after);
        EXPECT_EQ(notices.size(), c.paid ? 0u : 1u);
        if (!c.paid) {
            EXPECT_EQ(notices[0], "Not Enough Money!");
        }
    }
}

TEST_F(MoneyAndFlags, WritesAreSavedAtOnceAndUseMoneyWithoutCallbackStillPays) {
    MoneyData::SetMoney(50);
    MoneyData::UseMoney(20);
    EXPECT_EQ(prefs.Saved().at("MONEY_MONEY"), zv::PrefValue(int32_t{30}));
    MoneyData::AddMoney(5);
    EXPECT_EQ(prefs.Saved().at("MONEY_MONEY"), zv::PrefValue(int32_t{35}));
}

// The first sum would pass the upper limit by 40 and the second the lower limit by 4; both stop at
// the limit.
TEST_F(MoneyAndFlags, AddMoneySaturatesInsteadOfWrapping) {
    MoneyData::SetMoney(std::numeric_limits<int32_t>::max() - 10);
    MoneyData::AddMoney(50);
    EXPECT_EQ(MoneyData::Money(), std::numeric_limits<int32_t>::max());
    MoneyData::SetMoney(std::numeric_limits<int32_t>::min() + 1);
    MoneyData::AddMoney(-5);
    EXPECT_EQ(MoneyData::Money(), std::numeric_limits<int32_t>::min());
}

// FIRST_USER reads inverted: a stored 1 means the user is no longer new. ChristmasSetClaimed(26)
// reads the same flag as SET_26.
TEST_F(MoneyAndFlags, FlagWritersAlwaysStoreOne) {
    GlobalFieldUtils::SetFIRST_USER(true);  // the value passed is ignored
    EXPECT_FALSE(GlobalFieldUtils::FIRST_USER());
    EXPECT_EQ(prefs.GetInt("FIRST_USER", 0), 1);
    GlobalFieldUtils::SetSET_26(false);
    EXPECT_TRUE(GlobalFieldUtils::SET_26());
    EXPECT_TRUE(GlobalFieldUtils::ChristmasSetClaimed(26));
    EXPECT_FALSE(GlobalFieldUtils::ChristmasSetClaimed(25));
    EXPECT_EQ(prefs.Saved().count("SET_26"), 1u);
}

TEST_F(MoneyAndFlags, IsBetweenIncludesBothEnds) {
    EXPECT_TRUE(GlobalFieldUtils::IsBetween(10, 10, 20));
    EXPECT_TRUE(GlobalFieldUtils::IsBetween(20, 10, 20));
    EXPECT_TRUE(GlobalFieldUtils::IsBetween(15, 10, 20));
    EXPECT_FALSE(GlobalFieldUtils::IsBetween(9, 10, 20));
    EXPECT_FALSE(GlobalFieldUtils::IsBetween(21, 10, 20));
}

}  // namespace
}  // namespace zevora
