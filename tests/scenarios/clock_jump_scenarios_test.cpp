// The device clock jumps while the game is closed: a day or a year either way, or back to
// 1970 (a flat clock battery). Offline earnings are never negative, never above the cap and
// never paid twice for the same span; the free boosts and the Christmas week follow.
#include "idle/data_save.h"
#include "platform/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

namespace zevora {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kYear = 31557600;  // 365.25 days, as `clock advance` counts them
constexpr int32_t kPerSecond = 150;  // three dancers
constexpr int32_t kOffline = 180;    // the same × 1.2, offline
constexpr int32_t kLoading = 6 * kPerSecond;

class ClockJumps : public ::testing::Test {
  protected:
    explicit ClockJumps(std::vector<std::string> args = {}) : game(std::move(args)) {}

    int32_t Money() { return game.State()["money"].get<int32_t>(); }
    bool ClaimOpen() {
        const nlohmann::json state = game.State();
        for (const auto& p : state["popups"])
            if (p == "ClaimMoneyPopup") return true;
        return false;
    }
    // Restarts after `script` (clock words, a restart), waits for the stage and returns
    // what the start paid (the coins of the loading seconds included); closes the claim.
    int32_t PaidAtStart(const std::string& script) {
        int32_t before = Money();
        game.Script(script + "\nwait 4.5");
        int32_t paid = Money() - before;
        if (ClaimOpen()) game.Script("tap Popups/ClaimMoneyPopup/Board/BtnClose\nwait 0.7");
        EXPECT_TRUE(game.Active("Idle"));
        return paid;
    }
    void StartOnStage() {
        DataSave roster;
        for (float x : {-200.0f, 0.0f, 200.0f}) {
            auto c = std::make_shared<DataSaveCharacter>();
            c->show = true;
            c->pos = {x, 40, 0};
            c->data = {1, 2, 3, 4, 5, 6};
            roster.dataSaveCharacter.push_back(c);
        }
        // A level was played once (the event button waits for one).
        game.Script(
            "pref set MONEY_MONEY int 1000\npref set TIME_START_GAME_LEVEL int 1\n"
            "pref set KEY_SAVE_CHARACTER string " +
            WriteDataSave(roster) + "\npref save");
        PaidAtStart("restart");
    }
    bool Shown(const std::string& path) { return game.Active(path); }
    // Seconds from 1970-01-01T00:00:00 local to the clock now.
    int64_t SecondsSince1970() {
        zv::Ticks now = zv::time().localNow();
        game.Script("clock set 1970-01-01T00:00:00");
        zv::Ticks then = zv::time().localNow();
        return (now - then) / zv::kTicksPerSecond;
    }

    testing::GameHarness game;
};

TEST_F(ClockJumps, OfflineEarningsAreNeverNegativeNeverAboveTheCapAndNeverPaidTwice) {
    ASSERT_TRUE(game.started);
    StartOnStage();

    int32_t paid = PaidAtStart("restart 3600");
    EXPECT_GE(paid, 3600 * kOffline);
    EXPECT_LE(paid, 3610 * kOffline + kLoading);

    struct Jump {
        const char* name;
        int64_t seconds;
        int32_t least, most;
    };
    const Jump jumps[] = {
        {"a day back", -kDay, 0, kLoading},
        // The day between was paid already: only the seconds the game ran since.
        {"a day on again", kDay, 0, 30 * kOffline + kLoading},
        {"a year on", kYear, 10800 * kOffline, 10800 * kOffline + kLoading},
        {"a year back", -kYear, 0, kLoading},
        {"a year on again", kYear, 0, 30 * kOffline + kLoading},
    };
    for (const Jump& j : jumps) {
        paid = PaidAtStart("restart " + std::to_string(j.seconds));
        EXPECT_GE(paid, j.least) << j.name;
        EXPECT_LE(paid, j.most) << j.name;
    }

    // The clock falls back to 1970 while the game runs, then is set right two hours on.
    const int64_t back = SecondsSince1970();
    paid = PaidAtStart("restart");
    EXPECT_GE(paid, 0);
    EXPECT_LE(paid, kLoading);
    paid = PaidAtStart("restart " + std::to_string(back + 7200));
    EXPECT_GE(paid, 7200 * kOffline);
    EXPECT_LE(paid, 7240 * kOffline + kLoading);
    EXPECT_GT(Money(), 0);
}

// The free timer reads the wall clock once a second of real time; the wall clock is moved on
// by hand here (`clock advance`) instead of playing five minutes.
TEST_F(ClockJumps, AFreeBoostWaitsAtMostFiveMinutesWhateverTheClockDid) {
    ASSERT_TRUE(game.started);
    StartOnStage();
    const std::string timer = "Idle/BotArea/Boosts/ButtonX2/TextTime";
    auto countdown = [&] {
        zv::SceneObject* t = game.Find(timer);
        return t && t->activeInHierarchy() ? t->Get<zv::Text>()->text : std::string("free now");
    };
    // The whole five minutes to go, give or take the second the countdown is in.
    auto fullWait = [&] { return countdown() == "free 5:0" || countdown().rfind("free 4:5", 0) == 0; };

    // Used for free, then the clock set back a day: the last free use lies a day ahead.
    game.Script("tap Boosts/ButtonX2\nwait 1");
    ASSERT_TRUE(fullWait()) << countdown();
    PaidAtStart("restart " + std::to_string(-kDay));
    EXPECT_TRUE(fullWait()) << countdown() << ": five minutes from now at most";
    game.Script("clock advance 301\nwait 1.5");
    EXPECT_EQ(countdown(), "free now");
    EXPECT_FALSE(Shown("Idle/BotArea/Boosts/ButtonX2/IconAds"));

    // A year on: free at once.
    game.Script("tap Boosts/ButtonX2\nwait 1");  // busy no more: a restart ends that
    ASSERT_TRUE(fullWait()) << countdown();
    PaidAtStart("restart " + std::to_string(kYear));
    EXPECT_EQ(countdown(), "free now");

    // Back to 1970: five minutes, not fifty-seven years.
    game.Script("tap Boosts/ButtonX2\nwait 1");  // busy no more: a restart ends that
    ASSERT_TRUE(fullWait()) << countdown();
    SecondsSince1970();
    PaidAtStart("restart");
    EXPECT_TRUE(fullWait()) << countdown();
    game.Script("clock advance 301\nwait 1.5");
    EXPECT_EQ(countdown(), "free now");
}

class ClockJumpsAtChristmas : public ClockJumps {
  protected:
    ClockJumpsAtChristmas() : ClockJumps({"--clock", "2026-12-27T20:00:00"}) {}
    float EventButton() { return game.Find("Idle/BtnNoelEvent")->Get<zv::CanvasGroup>()->alpha; }
};

TEST_F(ClockJumpsAtChristmas, TheEventShowsExactlyWhileTheClockIsInItsWeek) {
    ASSERT_TRUE(game.started);
    StartOnStage();
    EXPECT_FLOAT_EQ(EventButton(), 1);
    struct Jump {
        const char* script;
        bool on;
    };
    const Jump jumps[] = {
        {"restart 86400", false},     // 28 December: over
        {"restart -86400", true},     // back in the week
        {"restart -31557600", true},  // a year back: that year's week
        {"clock set 1970-01-01T00:00:00\nrestart", false},
        {"clock set 2026-12-20T00:00:01\nrestart", true},
    };
    for (const Jump& j : jumps) {
        PaidAtStart(j.script);
        EXPECT_FLOAT_EQ(EventButton(), j.on ? 1 : 0) << j.script;
    }
}

}  // namespace
}  // namespace zevora
