// The real game in a child process, ended from outside the ways a desktop does: the
// terminal closed (SIGHUP), a quit key (SIGQUIT), its output piped into a reader that
// leaves early (SIGPIPE), a kill; and a second copy started on the same data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/game_process.h"

namespace zevora {
namespace {

std::string freshDir(const std::string& name) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("zevora_" + name + "_" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The moment of leaving is stored on the way out and saved only by the orderly quit.
bool quitSaved(const std::string& dir) {
    zv::Log::SetEchoToStderr(false);
    auto prefs = zv::SqlitePrefs::Open(zv::PrefsPath(dir));
    zv::Log::SetEchoToStderr(true);
    return prefs && prefs->HasKey("SAVE_TIME_PLAY_LAST_ORLUS");
}

TEST(SignalScenario, HangupAndQuitSignalsEndTheGameInOrder) {
    for (int signo : {SIGHUP, SIGQUIT}) {
        std::string dir = freshDir("signal" + std::to_string(signo));
        pid_t pid = testing::SpawnHeadlessGame(dir);
        ASSERT_NE(pid, 0);
        ASSERT_TRUE(testing::WaitUntilGameRuns(dir)) << signo;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(pid, signo), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status))
            << signo << ": killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signo);
        EXPECT_TRUE(quitSaved(dir)) << signo;
        std::filesystem::remove_all(dir);
    }
}

// A second start on a folder in use refuses with a clear line; once the first is killed
// (no orderly quit at all), the folder is free again.
TEST(SignalScenario, ASecondGameOnTheSameFolderRefusesUntilTheFirstEnds) {
    std::string dir = freshDir("lock");
    pid_t first = testing::SpawnHeadlessGame(dir);
    ASSERT_NE(first, 0);
    ASSERT_TRUE(testing::WaitUntilGameRuns(dir));

    auto second = [&] {
        std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + ZEVORA_TEST_BINARY +
                          " --headless --data-dir " + dir + " --frames 5 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = pclose(p);
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
    };
    auto [busyCode, busyOut] = second();
    EXPECT_EQ(busyCode, 1) << busyOut;
    EXPECT_NE(busyOut.find("zevora: the game is already running on the data folder " + dir),
              std::string::npos)
        << busyOut;

    ASSERT_EQ(kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    auto [freeCode, freeOut] = second();
    EXPECT_EQ(freeCode, 0) << freeOut;
    std::filesystem::remove_all(dir);
}

// `zevora ... 2>&1 | head -n 1`: the reader leaves after one line; the game runs on to its
// own quit and saves.
TEST(SignalScenario, AClosedOutputDoesNotKillTheGame) {
    std::string dir = freshDir("sigpipe");
    std::string cmd = std::string("bash -c 'SDL_AUDIODRIVER=dummy ") + ZEVORA_TEST_BINARY +
                      " --headless --data-dir " + dir +
                      " --frames 600 --remote-config /nonexistent/rc.json 2>&1 | head -n 1 >/dev/null; "
                      "exit ${PIPESTATUS[0]}'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(quitSaved(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zevora
