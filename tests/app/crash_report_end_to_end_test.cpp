// The game binary leaves a crash report when it dies of a fatal signal, and the next start
// says so once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A short headless run; its log.
std::string ShortRun(const std::string& dataDir) {
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + ZEVORA_TEST_BINARY + " --headless --data-dir " +
                      dataDir + " --frames 3 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    return out;
}

TEST(CrashReportEndToEnd, AGameKilledBySegvLeavesAReportThatTheNextStartAnnouncesOnce) {
    // The process id keeps runs at the same time apart, and the removal clears what an earlier
    // process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("zevora_crash_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // A plain fork gives the game's own process id to signal; through popen there would be a shell
    // in between.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string data = dir.string();
        std::string log = (dir / "run.log").string();
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (out) dup2(fileno(stdout), STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(ZEVORA_TEST_BINARY, ZEVORA_TEST_BINARY, "--headless", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers copied from the test
        // process, and the normal exit then fails the WIFSIGNALED check below.
        _exit(127);
    }
    // Once the store exists the game is built and running its frames.
    for (int i = 0; i < 200 && !fs::exists(dir / "prefs.db"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The poll above gives up after about 10 s (200 times 50 ms). This pause leaves time to get
    // from creating the store into the frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGSEGV);
    int status = 0;
    // Waiting for the death also means the report is no longer being written when the folder is
    // read.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game still dies of the signal";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::vector<fs::path> reports;
    for (const auto& e : fs::directory_iterator(dir / "crashes")) reports.push_back(e.path());
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream in(reports[0]);
    std::stringstream report;
    report << in.rdbuf();
    // The leading newline ties each field name to the start of a line.
    EXPECT_NE(report.str().find("\ntime: "), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("\nreason: SIGSEGV"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("\nbacktrace:\n"), std::string::npos) << report.str();

    // Both starts share the data folder of the killed game, so the first has to remember there
    // that it announced the report.
    std::string next = ShortRun(dir.string());
    EXPECT_EQ(Count(next, "CRASH: a crash report is waiting: "), 1) << next;
    std::string after = ShortRun(dir.string());
    EXPECT_EQ(Count(after, "CRASH: a crash report is waiting: "), 0) << after;

    fs::remove_all(dir);
}

}  // namespace
