// The crash reporter: catches fatal signals and uncaught exceptions, leaves a report
// behind, and tells the next start about the reports that are waiting.
#pragma once

#include <string>
#include <vector>

namespace zv {

class ICrashReporter {
  public:
    virtual ~ICrashReporter() = default;
    // Sets the handlers up; reports live under `dataDir`. Returns false if it could not.
    virtual bool Install(const std::string& dataDir) = 0;
    // Whether an uncaught exception counts as a fatal crash (the default is false).
    virtual void SetUncaughtErrorsFatal(bool fatal) = 0;
    // Reports left by earlier runs, found at Install, oldest first.
    virtual std::vector<std::string> PendingReports() const = 0;
};

}  // namespace zv
