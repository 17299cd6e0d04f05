// Quitting from outside on the real game: a child process sent SIGTERM as a desktop session
// does at logout, then its data directory read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/time/stored_date.h"
#include "support/game_process.h"

namespace zevora {
namespace {

// The real game in a child process, sent SIGTERM as a desktop session does at logout.
TEST(SigtermScenario, SavesTheStoreAndSchedulesTheReminders) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("zevora_sigterm_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto prefs = zv::SqlitePrefs::Open(zv::PrefsPath(dir));
        ASSERT_TRUE(prefs);
        prefs->SetInt("MONEY_MONEY", 500);
        prefs->Save();
    }
    pid_t pid = testing::SpawnHeadlessGame(dir);
    ASSERT_NE(pid, 0);
    std::string schedule = dir + "/notifications.json";
    ASSERT_TRUE(testing::WaitUntilGameRuns(dir));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    zv::Log::SetEchoToStderr(false);
    auto prefs = zv::SqlitePrefs::Open(zv::PrefsPath(dir));
    zv::Log::SetEchoToStderr(true);
    ASSERT_TRUE(prefs);
    // The last coin balance and the moment of leaving (stored on the way out, not saved at
    // once: only the orderly quit's save puts it on disk).
    EXPECT_EQ(prefs->GetInt("MONEY_MONEY", -1), 500);
    ASSERT_TRUE(prefs->HasKey("SAVE_TIME_PLAY_LAST_ORLUS"));
    EXPECT_TRUE(zv::ParseStoredDate(prefs->GetString("SAVE_TIME_PLAY_LAST_ORLUS", "")));
    // The quit hooks ran: leaving scheduled the coming week's reminders.
    std::ifstream in(schedule);
    nlohmann::json reminders = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(reminders.is_array());
    EXPECT_GE(reminders.size(), 12u);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace zevora
