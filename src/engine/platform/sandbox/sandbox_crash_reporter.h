// Desktop crash reporter. Install() catches the fatal signals (SIGSEGV, SIGABRT, SIGFPE,
// SIGILL, SIGBUS) and std::terminate (uncaught exceptions included). Each crash writes
//   <dataDir>/crashes/crash-<UTC time, 20251223T100000Z>-<pid>.txt
// holding the time, the pid, the executable's path (for addr2line), the reason (signal
// name and fault address, or the exception's type and what()), whether uncaught errors
// count as fatal, whether this crash is fatal, and a backtrace; then the default action
// runs, so the process still dies as it would.
// The next Install() logs "CRASH: a crash report is waiting: <path>" once per report
// found, and PendingReports() lists them; having been announced, a report is renamed
// crash-<...>.seen.txt, so the start after says nothing. Reports stay on disk for the
// player to read.
//
// One reporter is installed per process (a second Install takes over the handlers).
// Destroying the installed reporter puts the previous handlers back.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/crash_reporter.h"

namespace zv {

class SandboxCrashReporter final : public ICrashReporter {
  public:
    // `dataDir` is used when Install() is given an empty directory.
    explicit SandboxCrashReporter(std::string dataDir = {});
    ~SandboxCrashReporter() override;
    SandboxCrashReporter(const SandboxCrashReporter&) = delete;
    SandboxCrashReporter& operator=(const SandboxCrashReporter&) = delete;

    bool Install(const std::string& dataDir) override;
    void SetUncaughtErrorsFatal(bool fatal) override;
    std::vector<std::string> PendingReports() const override { return pending_; }

    bool installed() const;
    bool uncaughtErrorsFatal() const;

  private:
    std::string dataDir_;
    std::vector<std::string> pending_;
};

}  // namespace zv
