/*
 * Crashes forked children on purpose and inspects what they leave behind. CrashInChild installs a
 * reporter in the child and lets a callback end it; the parent then learns the outcome from the
 * wait status and from the files that Reports finds under "crashes" in a scratch directory. The
 * later tests also install reporters in the test process itself, to check how waiting reports are
 * announced, that destruction restores the earlier handlers, and that an unusable directory is
 * refused.
 */
#include "platform/sandbox/sandbox_crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <regex>
#include <stdexcept>

#include "platform/log/log.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Runs `crash` in a forked child with the reporter installed; returns the wait status.
int CrashInChild(const std::string& dataDir, bool uncaughtFatal, void (*crash)()) {
    // The fork keeps the test runner alive: the signal ends the copy, and the parent sees it as a
    // status.
    pid_t pid = fork();
    if (pid == 0) {
        Log::SetEchoToStderr(false);
        SandboxCrashReporter reporter;
        // _exit skips the exit handlers and buffered output inherited from the runner. Codes 90
        // and 91 are normal exits, so WIFSIGNALED is false for them; on Linux the raw status
        // printed by the test is 90 * 256 = 23040 or 91 * 256 = 23296.
        if (!reporter.Install(dataDir)) _exit(90);
        reporter.SetUncaughtErrorsFatal(uncaughtFatal);
        crash();
        _exit(91);  // the crash did not end the child
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A missing "crashes" folder sets `ec` and yields an empty list instead of throwing. The order is
// whatever the file system gives, so callers must not rely on it.
std::vector<fs::path> Reports(const std::string& dataDir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dataDir) / "crashes", ec)) found.push_back(e.path());
    return found;
}

// raise delivers the signal without a real bad access, so the result does not hang on undefined
// behaviour; RaiseFpe does the same for a division.
void RaiseSegv() {
    std::raise(SIGSEGV);
}
void RaiseFpe() {
    std::raise(SIGFPE);
}
// terminate is called while the catch block is active, so a terminate handler can still reach the
// runtime_error through std::current_exception. TerminateBare has no such exception.
void ThrowUncaught() {
    try {
        throw std::runtime_error("outfit catalogue is empty");
    } catch (...) {
        std::terminate();  // as an exception escaping main would
    }
}
void TerminateBare() {
    std::terminate();
}

// The report is half of the contract; the child must also die of the signal it raised, so a
// handler that wrote the file and exited normally would fail here.
TEST(SandboxCrashReporter, FatalSignalWritesReportAndStillDies) {
    struct Case {
        void (*crash)();
        int signal;
        const char* reason;
    };
    const Case cases[] = {
        {RaiseSegv, SIGSEGV, "reason: SIGSEGV (segmentation fault)\n"},
        {RaiseFpe, SIGFPE, "reason: SIGFPE (floating-point exception)\n"},
    };
    for (const auto& c : cases) {
        // A fresh directory for each case, since exactly one report is expected in it.
        sdktest::ScratchDir dir;
        int status = CrashInChild(dir.path(), false, c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        auto reports = Reports(dir.path());
        ASSERT_EQ(reports.size(), 1u) << c.reason;
        std::string name = reports[0].filename().string();
        std::smatch m;
        // The name is a UTC stamp (eight digits, T, six digits, Z) followed by the pid, which is
        // captured for the comparison with the text below.
        ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(crash-\d{8}T\d{6}Z-(\d+)\.txt)"))) << name;
        std::string text = sdktest::ReadFile(reports[0].string());
        EXPECT_EQ(text.rfind("Zevora crash report\ntime: ", 0), 0u) << text;
        EXPECT_NE(text.find("\nkind: signal\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("\nfatal: true\n"), std::string::npos) << text;
        size_t trace = text.find("\nbacktrace:\n");
        ASSERT_NE(trace, std::string::npos) << text;
        // The search starts at the backtrace heading, so an address printed earlier in the report
        // cannot satisfy it.
        EXPECT_NE(text.find("[0x", trace), std::string::npos) << "at least one frame: " << text;
        EXPECT_NE(text.find("\npid: " + m[1].str() + "\n"), std::string::npos)
            << "the pid in the name is the pid in the text: " << text;
    }
}

TEST(SandboxCrashReporter, TerminateWritesOneReportWithTheFatalFlag) {
    struct Case {
        void (*crash)();
        bool uncaughtFatal;
        const char* kind;
        const char* reason;
        const char* fatal;
    };
    // The same exception is reported as fatal or not depending on the setting, while a bare
    // terminate is fatal even with the setting off. The process ends with SIGABRT in all three
    // rows.
    const Case cases[] = {
        {ThrowUncaught, true, "uncaught exception",
         "reason: uncaught exception (std::runtime_error): outfit catalogue is empty\n", "fatal: true\n"},
        {ThrowUncaught, false, "uncaught exception", "reason: uncaught exception (std::runtime_error)",
         "fatal: false\n"},
        {TerminateBare, false, "terminate", "reason: std::terminate called without an active exception\n",
         "fatal: true\n"},
    };
    for (const auto& c : cases) {
        sdktest::ScratchDir dir;
        int status = CrashInChild(dir.path(), c.uncaughtFatal, c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGABRT);
        auto reports = Reports(dir.path());
        ASSERT_EQ(reports.size(), 1u) << "the abort after terminate must not add a second report";
        std::string text = sdktest::ReadFile(reports[0].string());
        EXPECT_NE(text.find(std::string("\nkind: ") + c.kind + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // This is the setting, not the verdict: for TerminateBare it reads false while the
        // "fatal:" line reads true.
        EXPECT_NE(text.find(std::string("uncaught errors fatal: ") + (c.uncaughtFatal ? "true" : "false")),
                  std::string::npos)
            << text;
        // The leading newline keeps "fatal: true" from matching inside "uncaught errors fatal:
        // true".
        EXPECT_NE(text.find(std::string("\n") + c.fatal), std::string::npos) << text;
    }
}

TEST(SandboxCrashReporter, NextInstallListsWaitingReports) {
    sdktest::ScratchDir dir;
    ASSERT_TRUE(WIFSIGNALED(CrashInChild(dir.path(), false, RaiseSegv)));
    // The second crash elsewhere: its start would announce (and mark) the first report.
    sdktest::ScratchDir other;
    ASSERT_TRUE(WIFSIGNALED(CrashInChild(other.path(), true, ThrowUncaught)));
    for (const auto& r : Reports(other.path())) fs::rename(r, dir / "crashes" / r.filename());
    sdktest::WriteFile(dir / "crashes/notes.md", "not a report");
    auto reports = Reports(dir.path());
    // Two reports plus notes.md; the pending list below has two entries because the notes are
    // passed over.
    ASSERT_EQ(reports.size(), 3u);

    LogCapture log;
    SandboxCrashReporter reporter(dir.path());
    // The constructor only takes the directory; waiting reports show up once Install has run.
    EXPECT_TRUE(reporter.PendingReports().empty());
    ASSERT_TRUE(reporter.Install(""));  // the constructor's directory
    EXPECT_TRUE(reporter.installed());
    auto pending = reporter.PendingReports();
    ASSERT_EQ(pending.size(), 2u);
    // The list is sorted by path. Both files share a folder, so the stamp in the name decides and
    // the older report comes first.
    EXPECT_LT(pending[0], pending[1]);
    for (const auto& path : pending) {
        EXPECT_EQ(fs::path(path).filename().string().rfind("crash-", 0), 0u);
        EXPECT_EQ(log.Count("CRASH: a crash report is waiting: " + path), 1);
    }
    EXPECT_EQ(log.entries().size(), 2u);

    // Announced once: a later start finds nothing waiting, and the reports are still there.
    SandboxCrashReporter later(dir.path());
    ASSERT_TRUE(later.Install(""));
    EXPECT_TRUE(later.PendingReports().empty());
    EXPECT_EQ(log.entries().size(), 2u);
    for (const auto& path : pending) EXPECT_TRUE(fs::exists(path)) << path;
}

TEST(SandboxCrashReporter, DestroyingPutsPreviousHandlersBack) {
    struct sigaction before {};
    // A null new action makes sigaction read the current handler without changing it.
    sigaction(SIGSEGV, nullptr, &before);
    std::terminate_handler terminateBefore = std::get_terminate();
    sdktest::ScratchDir dir;
    {
        SandboxCrashReporter reporter;
        ASSERT_TRUE(reporter.Install(dir.path()));
        struct sigaction during {};
        sigaction(SIGSEGV, nullptr, &during);
        // On Linux sa_handler and sa_sigaction share storage, so this comparison also works when
        // the earlier handler was a default one.
        EXPECT_NE(reinterpret_cast<void*>(during.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
        EXPECT_NE(std::get_terminate(), terminateBefore);
    }
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    EXPECT_EQ(std::get_terminate(), terminateBefore);
}

TEST(SandboxCrashReporter, InstallFailsCleanlyWhenDirectoryCannotBeMade) {
    sdktest::ScratchDir dir;
    // A regular file where a directory is needed makes creation fail for every user, even one whom
    // permissions would not stop.
    sdktest::WriteFile(dir / "file", "x");
    SandboxCrashReporter reporter;
    LogCapture log;
    EXPECT_FALSE(reporter.Install(dir / "file"));
    EXPECT_FALSE(reporter.installed());
    EXPECT_EQ(log.entries().size(), 1u);
    // Neither the constructor nor Install names a directory here, so there is nothing to fall back
    // on.
    EXPECT_FALSE(SandboxCrashReporter().Install(""));
}

}  // namespace
}  // namespace zv
