/*
 * Checks the outfit data from both ends: the parsers that turn JSON into game objects, and the
 * questions the game then asks of those objects. The rule tests take the valid JSON from
 * catalogue(), break one thing in it and compare the start of the error text. The first-play and
 * reward parsers also need a parsed catalogue, so one is always built before them. The fallback
 * tests copy the shipped data folder, spoil files in the copy and let RegisterGameData log the
 * problem and register built-in data instead. The reward view tests run on the fixture's prefs,
 * where the unlock list is stored as text.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/data_item.h"
#include "content/game_data.h"
#include "content/item_icons.h"
#include "content/so_order_item.h"
#include "content/so_reward_view.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace zevora {
namespace {

using nlohmann::json;

// Ids are positions counted from 1, not from 0: with the flags true, false, false, true, rows 1
// and 4 are beauty and rows 2 and 3 are not.
TEST(Catalogue, ProcessSplitsBeautyAndNotBeautyInIdOrder) {
    DataItem item;
    for (bool beauty : {true, false, false, true}) {
        DataAdsInSetItem row;
        row.beautySet = beauty;
        item.dataAds.push_back(row);
    }
    // The 99 stands for left-over content: Process must replace what the vectors held, not append
    // to it.
    std::vector<int32_t> beau{99}, notBeau;
    item.Process(beau, notBeau);
    EXPECT_EQ(beau, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(notBeau, (std::vector<int32_t>{2, 3}));
}

TEST(Catalogue, KindOrderOperations) {
    SO_OrderItem order;
    order.orderItem = {Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe, Kind::face};
    EXPECT_EQ(order.GetFirstKindItem(), Kind::hair);
    EXPECT_EQ(order.GetNextKindItem(Kind::shoe), Kind::face);
    EXPECT_TRUE(order.CheckLastItem(Kind::face));
    EXPECT_FALSE(order.CheckLastItem(Kind::shoe));
    // Indexes count from 0, so the third kind has index 2 and GetKindByIndex(4) is the fifth.
    EXPECT_EQ(order.GetIndexByKind(Kind::skirt), 2);
    EXPECT_EQ(order.GetKindByIndex(4), Kind::shoe);
    SO_OrderItem partial;
    partial.orderItem = {Kind::face, Kind::shirt};
    // A kind missing from the order yields hair, although hair is not in this order either. Its
    // index is 0, the same as that of the first entry, so a caller cannot tell "missing" from
    // "first" by the index.
    EXPECT_EQ(partial.GetNextKindItem(Kind::skirt), Kind::hair);  // not in the order
    EXPECT_EQ(partial.GetIndexByKind(Kind::skirt), 0);
}

TEST(Catalogue, IconNames) {
    EXPECT_EQ(ItemIconName(Kind::hair, 12), "itemicon/hair_12");
    EXPECT_EQ(ItemIconName(Kind::accessory, 3), "itemicon/accessory_3");
}

// A valid catalogue of `count` sets with `notBeauty` as its not-beauty ids.
json catalogue(std::vector<int> notBeauty = {1, 4, 6}, int count = 28) {
    json sets = json::array();
    for (int id = 1; id <= count; ++id) {
        // Every id not listed is a beauty set, so the defaults make 1, 4 and 6 the only not-beauty
        // ones.
        bool beauty = std::find(notBeauty.begin(), notBeauty.end(), id) == notBeauty.end();
        // Set 5 alone has its hair flag on; the first-play case below relies on it as the set with
        // an ad-locked piece.
        sets.push_back({{"id", id}, {"beautySet", beauty}, {"hair", id == 5}});
    }
    return {{"sets", sets}};
}

TEST(GameData, ShippedFilesAreValid) {
    // The echo switch is static and shared by the whole test program, so it is turned back on at
    // the end.
    zv::Log::SetEchoToStderr(false);
    zv::LogCapture log;
    zv::Resources res;
    EXPECT_TRUE(RegisterGameData(res, ZEVORA_SOURCE_DATA_DIR));
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    auto cat = res.Load<DataItem>("DataItem");
    ASSERT_TRUE(cat);
    EXPECT_GE(cat->setCount(), 28);
    ASSERT_TRUE(res.Load<SO_OrderItem>("OrderItem A"));
    ASSERT_TRUE(res.Load<SO_OrderItem>("OrderItem B"));
    EXPECT_EQ(res.Load<SO_OrderItem>("OrderItem A")->orderItem.size(), 6u);
    auto reward = res.Load<SO_RewardView>("RewardViewCount");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->idSet.size(), 4u);
    zv::Log::SetEchoToStderr(true);
}

TEST(GameData, RulesNameTheFileAndTheRule) {
    std::string error;
    // The first-play and reward cases borrow this catalogue through cat.get(), so it has to
    // outlive the loop over the cases.
    auto cat = ParseCatalogue(catalogue(), &error);
    ASSERT_TRUE(cat) << error;

    struct Case {
        // Returns whether the parser produced an object, which hides the different result types
        // behind one signature.
        std::function<bool(std::string*)> parse;
        const char* expected;
    };
    json shortCat = catalogue();
    // Leaves 27 sets, one below the minimum.
    shortCat["sets"].erase(shortCat["sets"].size() - 1);
    // Three not-beauty sets satisfy the "at least two" rule, so only the rule about set 22 can
    // fail here.
    json uglySpecial = catalogue({1, 4, 22});
    json gap = catalogue();
    // Positions in the message count from 0: position 3 is the fourth set, which needs id 4 but
    // gets 9.
    gap["sets"][3]["id"] = 9;
    const Case cases[] = {
        {[&](std::string* e) { return ParseCatalogue(shortCat, e) != nullptr; },
         "catalogue.json: the game needs at least 28 sets"},
        {[&](std::string* e) { return ParseCatalogue(uglySpecial, e) != nullptr; },
         "catalogue.json: set 22 must be a beauty set"},
        {[&](std::string* e) { return ParseCatalogue(catalogue({1}), e) != nullptr; },
         "catalogue.json: needs at least two not-beauty sets"},
        {[&](std::string* e) { return ParseCatalogue(gap, e) != nullptr; },
         "catalogue.json: set at position 3 must have \"id\": 4"},
        {[&](std::string* e) {
             return ParseOrderItem(json{{"OrderItem A", {"hair", "hair"}}}, "OrderItem A", e) != nullptr;
         },
         "order_items.json: \"OrderItem A\" lists hair twice"},
        {[&](std::string* e) {
             return ParseOrderItem(json{{"OrderItem A", {"hat"}}}, "OrderItem A", e) != nullptr;
         },
         "order_items.json: \"OrderItem A\" has an unknown kind"},
        {[&](std::string* e) { return ParseOrderItem(json::object(), "OrderItem B", e) != nullptr; },
         "order_items.json: \"OrderItem B\" must be a non-empty"},
        {[&](std::string* e) {
             // Set 2 is a beauty set in catalogue(), which set1 may not be.
             return ParseFirstPlay(json{{"set1", 2}, {"set2", 3}}, cat.get(), e) != nullptr;
         },
         "first_play.json: \"set1\" must be a not-beauty set"},
        {[&](std::string* e) {
             // Set 1 is a valid set1, so the refusal comes from the locked hair of set 5.
             return ParseFirstPlay(json{{"set1", 1}, {"set2", 5}}, cat.get(), e) != nullptr;
         },
         "first_play.json: the first level's sets must have no ad-locked pieces"},
        {[&](std::string* e) {
             // Set 21 is flagged as a beauty set in this catalogue and all six kinds are given, so
             // it is refused for its id and not for its flag.
             return ParseRewardView(json{{"idSet", {21}},
                                         {"kinds", {"hair", "shirt", "skirt", "accessory", "shoe", "face"}}},
                                    cat.get(), e) != nullptr;
         },
         "reward_view.json: reward set 21 must be an ordinary beauty set"},
        {[&](std::string* e) {
             return ParseRewardView(json{{"idSet", {2}}, {"kinds", {"hair"}}}, cat.get(), e) != nullptr;
         },
         "reward_view.json: \"kinds\" needs one kind per milestone"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(c.parse(&err)) << c.expected;
        // rfind with position 0 can match only at the start, so this is a "starts with" check. The
        // expected texts may therefore stop before the end of the full message.
        EXPECT_EQ(err.rfind(c.expected, 0), 0u) << err;
    }
}

TEST(GameData, RulesAcceptWhatTheGameNeedsAndNoMore) {
    std::string error;
    // Two not-beauty sets are enough: the first level's set1 and one more.
    EXPECT_TRUE(ParseCatalogue(catalogue({1, 4}), &error)) << error;
    // A catalogue beyond 28 sets: a reward set above the fixed ids is fine, and a beauty set
    // above them counts as one left to deal.
    std::vector<int> notBeauty;
    // Sets 1 to 18 are not beauty, so of the 30 sets 19 to 30 are. With 19, 20 and 29 as rewards,
    // set 30 is left to deal. Once 30 is a reward too the parser refuses, which shows that the
    // beauty sets 21 to 28 do not count as left to deal.
    for (int id = 1; id <= 18; ++id) notBeauty.push_back(id);
    auto big = ParseCatalogue(catalogue(notBeauty, 30), &error);
    ASSERT_TRUE(big) << error;
    const json kinds = {"hair", "shirt", "skirt", "accessory", "shoe", "face"};
    auto reward = ParseRewardView(json{{"idSet", {19, 20, 29}}, {"kinds", kinds}}, big.get(), &error);
    ASSERT_TRUE(reward) << error;
    EXPECT_EQ(reward->idSet, (std::vector<int32_t>{19, 20, 29}));
    // With 30 a reward set too, nothing is left to deal.
    EXPECT_FALSE(ParseRewardView(json{{"idSet", {19, 20, 29, 30}}, {"kinds", kinds}}, big.get(), &error));
    EXPECT_EQ(error.rfind("reward_view.json: no beauty set is left to deal", 0), 0u) << error;
}

TEST(GameData, BrokenFileFallsBackToBuiltInCopyWithOneError) {
    zv::Log::SetEchoToStderr(false);
    testing::TempDir temp;
    std::string dir = temp / "bad_data";
    std::filesystem::create_directories(dir);
    // The whole shipped folder is copied first, so the two files overwritten below are the only
    // difference from valid data.
    for (auto& f : std::filesystem::directory_iterator(ZEVORA_SOURCE_DATA_DIR))
        std::filesystem::copy_file(f.path(), dir + "/" + f.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Only "OrderItem A" breaks a rule; "OrderItem B" in the same file is valid, which shows that
    // the fallback works per order and not per file.
    std::ofstream(dir + "/order_items.json")
        << "{\"OrderItem A\": [\"hair\", \"hair\"], \"OrderItem B\": [\"face\"]}";
    std::ofstream(dir + "/first_play.json") << "{ not json";
    zv::LogCapture log;
    zv::Resources res;
    // False reports that something was wrong on disk; the objects are registered all the same, as
    // the loads below show.
    EXPECT_FALSE(RegisterGameData(res, dir));
    EXPECT_TRUE(
        log.Contains(zv::LogLevel::Error,
                     "DATA: order_items.json: \"OrderItem A\" lists hair twice (each kind at most once) - "
                     "using the built-in order_items.json"));
    EXPECT_TRUE(log.Contains(zv::LogLevel::Error,
                             "DATA: first_play.json is not valid JSON - using the built-in copy"));
    ASSERT_TRUE(res.Load<SO_OrderItem>("OrderItem A"));
    // Six kinds can only come from the built-in order, since the file on disk lists two.
    EXPECT_EQ(res.Load<SO_OrderItem>("OrderItem A")->orderItem.size(), 6u);
    EXPECT_EQ(res.Load<SO_OrderItem>("OrderItem B")->orderItem.size(), 1u);  // valid on disk: kept
    ASSERT_TRUE(res.Load<SO_DataFirstPlaySet>("FirstPlaySet"));
    EXPECT_EQ(res.Load<SO_DataFirstPlaySet>("FirstPlaySet")->set2, 2);
    zv::Log::SetEchoToStderr(true);
}

// Fields of the wrong type or beyond an int, and a directory or a FIFO in a file's place:
// each is one error line naming the file, the built-in copy is used, nothing throws or waits.
TEST(GameData, WrongTypesAndNonFilesFallBackToTheBuiltInCopy) {
    zv::Log::SetEchoToStderr(false);
    json named = catalogue();
    named["sets"][2]["name"] = 5;
    json bigId = catalogue();
    // The value is 2^32 + 1, so its low 32 bits equal the very id that position 0 needs.
    bigId["sets"][0]["id"] = 4294967297u;  // would wrap to set 1
    struct Case {
        const char* file;
        // The return type is void because ASSERT_EQ, used when making the FIFO, returns from its
        // function without a value.
        std::function<void(const std::string& path)> make;
        const char* error;
    };
    // The JSON is captured by value because the returned function runs after the temporary passed
    // to write is gone. The unnamed stream closes at the end of its statement, so the file is
    // complete before it is read.
    auto write = [](const json& j) {
        return [j](const std::string& path) { std::ofstream(path) << j.dump(); };
    };
    // The reward id -4294967286 is 10 - 2^32, so cutting it to 32 bits would give 10, a plausible
    // set id. The wrong name is in the set at index 2, which its message calls set 3, while a
    // wrong id is reported by its position from 0.
    const Case cases[] = {
        {"catalogue.json", write(named),
         "DATA: catalogue.json: set 3 \"name\" must be a text - using the built-in"},
        {"catalogue.json", write(bigId), "DATA: catalogue.json: set at position 0 must have \"id\": 1"},
        {"first_play.json", write(json{{"set1", 4294967297u}, {"set2", 2}}),
         "DATA: first_play.json: needs integer \"set1\" and \"set2\""},
        {"reward_view.json", write(json{{"idSet", {-4294967286ll}}, {"kinds", {"hair"}}}),
         "DATA: reward_view.json: \"idSet\" entries must be set ids"},
        {"order_items.json", write(json{{"OrderItem A", {{{"kind", 5}}}}, {"OrderItem B", {"face"}}}),
         "DATA: order_items.json: \"OrderItem A\" has an unknown kind"},
        {"catalogue.json", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is not a regular file - using the built-in copy"},
        {"first_play.json", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is not a regular file - using the built-in copy"},
    };
    for (const Case& c : cases) {
        testing::TempDir temp;
        for (auto& f : std::filesystem::directory_iterator(ZEVORA_SOURCE_DATA_DIR))
            std::filesystem::copy_file(f.path(), temp / f.path().filename().string());
        // The shipped file has to go first: mkfifo fails on a path that exists, and a directory
        // cannot be created over a file.
        std::filesystem::remove(temp / c.file);
        c.make(temp / c.file);
        zv::LogCapture log;
        zv::Resources res;
        RegisterGameData(res, temp.path());
        ASSERT_FALSE(log.entries().empty()) << c.error;
        // The first entry must be the expected error. The texts for the directory and the FIFO do
        // not contain the file name, so the next check looks for it separately.
        EXPECT_NE(log.entries()[0].text.find(c.error), std::string::npos) << log.entries()[0].text;
        EXPECT_NE(log.entries()[0].text.find(c.file), std::string::npos) << log.entries()[0].text;
        // Whichever file was spoiled, the catalogue, the first-play sets and the reward view must
        // all load.
        auto cat = res.Load<DataItem>("DataItem");
        ASSERT_TRUE(cat) << c.error;
        EXPECT_GE(cat->setCount(), 28);
        ASSERT_TRUE(res.Load<SO_DataFirstPlaySet>("FirstPlaySet"));
        ASSERT_TRUE(res.Load<SO_RewardView>("RewardViewCount"));
    }
    zv::Log::SetEchoToStderr(true);
}

class RewardViewTest : public testing::GameFixture {
  protected:
    // The order of the ids matters: the current reward set moves along this list as sets are
    // claimed.
    RewardViewTest() { view.idSet = {10, 13, 18, 20}; }
    SO_RewardView view;
};

// A set can be claimed while it is in idSet and not in the stored list: 13 passes before its claim
// and fails after it. The list starts as "-1" and each claim appends a comma and the id.
TEST_F(RewardViewTest, UnlockListAppendsAndAdvancesTheCurrentSet) {
    EXPECT_EQ(view.CURRENT_SET_REWARD(), 10);
    EXPECT_EQ(view.SET_REWARD_UNLOCK_DATA(), "-1");
    EXPECT_TRUE(view.CheckIdSetReward(13));
    EXPECT_FALSE(view.CheckIdSetReward(5));   // not a reward set
    EXPECT_FALSE(view.CheckIdSetReward(-1));  // "-1" matches no set
    std::vector<int32_t> told;
    view.OnClaimSetReward([&](int32_t id) { told.push_back(id); });
    // The second 20 is not filtered out: it is stored again and the listener is told again.
    for (int id : {10, 13, 18, 20, 20}) view.ClaimSet(id);
    EXPECT_EQ(view.SET_REWARD_UNLOCK_DATA(), "-1,10,13,18,20,20");
    EXPECT_EQ(view.CURRENT_SET_REWARD(), 20);  // stays on the last set
    EXPECT_EQ(told, (std::vector<int32_t>{10, 13, 18, 20, 20}));
    EXPECT_FALSE(view.CheckIdSetReward(13));
}

// A field that is not a whole number unlocks nothing: "1x3" does not count as 13. Neither it nor
// the empty field stops the reading, so the 18 after them still counts as unlocked.
TEST_F(RewardViewTest, GarbledUnlockListUnlocksNothing) {
    prefs.SetString("KEY_SET_REWARD_UNLOCK", "-1,1x3,,18");
    EXPECT_TRUE(view.CheckIdSetReward(13));
    EXPECT_FALSE(view.CheckIdSetReward(18));
}

}  // namespace
}  // namespace zevora
