// Leaving the game: the moment of leaving reaches the store whichever way the game ends.
#include <gtest/gtest.h>

#include <string>

#include "core/money_data.h"
#include "idle/claim_money_popup.h"
#include "idle/orlu_manager.h"
#include "platform/app/paths.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/time/stored_date.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

constexpr const char* kLeft = "SAVE_TIME_PLAY_LAST_ORLUS";

// The local moment stored under the key, or -1 when it is absent or unreadable.
zv::Ticks StoredLeaving(const zv::IPrefs& prefs, const zv::OffsetAt& offsetAt) {
    if (!prefs.HasKey(kLeft)) return -1;
    auto value = zv::ParseStoredDate(prefs.GetString(kLeft, ""));
    if (!value) return -1;
    auto date = zv::Decode(*value, offsetAt);
    return date ? date->ticks : -1;
}

TEST(QuitScenario, ARestartFindsTheMomentOfLeaving) {
    GameHarness h;
    h.Seconds(5);
    ASSERT_FALSE(h.game->prefs().HasKey(kLeft)) << "a fresh game has never left";
    zv::Ticks leftAt = zv::time().localNow();
    h.Script("restart\n");
    auto offsetAt = [](zv::Ticks utc) { return zv::time().localOffset(utc); };
    zv::Ticks stored = StoredLeaving(h.game->prefs(), offsetAt);
    ASSERT_GE(stored, 0) << "the moment of leaving was not stored";
    // The clock carries on over a restart; the store holds the moment of the quit itself.
    EXPECT_LE(std::llabs(stored - leftAt), zv::kTicksPerSecond);
}

TEST(QuitScenario, AppQuitSavesTheMomentOfLeavingToDisk) {
    GameHarness h;
    h.Script("wait 5\napp quit\n");
    ASSERT_TRUE(h.game->app().quitRequested());
    zv::Ticks leftAt = zv::time().localNow();
    auto offsetAt = [](zv::Ticks utc) { return zv::time().localOffset(utc); };
    zv::Ticks offset = offsetAt(h.game->app().clock().utcNow());
    h.game->Stop();
    // Read the file itself: what a player's next start would find.
    auto store = zv::SqlitePrefs::Open(zv::PrefsPath(h.dataDir));
    ASSERT_TRUE(store);
    zv::Ticks stored = StoredLeaving(*store, [offset](zv::Ticks) { return offset; });
    ASSERT_GE(stored, 0) << "the moment of leaving was not saved";
    EXPECT_LE(std::llabs(stored - leftAt), zv::kTicksPerSecond);
}

TEST(QuitScenario, TheNextStartPaysTheTimeAwayAsOfflineEarnings) {
    GameHarness h;
    h.Seconds(4);
    OrluManager* orlu = OrluManager::Instance();
    ASSERT_NE(orlu, nullptr);
    orlu->SaveCharacter(DataCharacter{});
    orlu->DataSave.dataSaveCharacter.back()->show = true;  // one dancer on the stage: 50 a second
    orlu->SaveData();
    MoneyData::SetMoney(500);
    // Ten minutes away between the quit and the next start.
    h.Script("restart\nclock advance 600\nwait 3.5\n");
    ASSERT_EQ(OrluManager::Instance()->MoneyPerSecond, 50);
    int32_t paid = MoneyData::Money() - 500;
    EXPECT_GE(paid, static_cast<int32_t>(600 * 50 * 1.2f));
    EXPECT_LE(paid, static_cast<int32_t>(610 * 50 * 1.2f));
    EXPECT_EQ(h.State()["popups"], nlohmann::json::array({"ClaimMoneyPopup"}));
    auto* claim = h.engine().scene().FindFirstOfType<ClaimMoneyPopup>();
    ASSERT_TRUE(claim && claim->textTile);
    EXPECT_EQ(claim->textTile->text, "Offline Money");
}

}  // namespace
}  // namespace zevora::testing
