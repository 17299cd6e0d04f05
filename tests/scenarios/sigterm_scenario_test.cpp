// Quitting from outside on the real game: a child process sent SIGTERM as a desktop session
// does at logout, then its data directory read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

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
    std::vector<std::string> args = {ZEVORA_TEST_BINARY, "--headless", "--data-dir", dir, "--seed", "3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The first frame wipes the schedule, which writes the file: the game is running.
    std::string schedule = dir + "/notifications.json";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(schedule) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(schedule));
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
