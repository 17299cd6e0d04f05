// The real game in a child process, for tests that end it from outside (signals, a second
// copy on the same data folder).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zevora::testing {

// Starts `zevora --headless --data-dir DIR --seed 3` with its error output discarded;
// returns the child's pid, or 0 when it could not be started.
inline pid_t SpawnHeadlessGame(const std::string& dataDir) {
    std::vector<std::string> args = {ZEVORA_TEST_BINARY, "--headless", "--data-dir", dataDir, "--seed", "3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// The first frame writes the reminder schedule: once it exists the game is running.
// False when it did not appear within a minute.
inline bool WaitUntilGameRuns(const std::string& dataDir) {
    const std::string schedule = dataDir + "/notifications.json";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(schedule) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(schedule);
}

}  // namespace zevora::testing
