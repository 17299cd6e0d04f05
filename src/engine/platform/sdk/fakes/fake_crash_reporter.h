// Scriptable crash reporter for tests and the automation script: records the calls and
// installs nothing. Install logs "CRASH: a crash report is waiting: <path>" for each
// scripted pending report, as the desktop reporter does for real ones.
// Words (after "fake crashes"):
//   pending PATH   a report that Install finds waiting
//   clear          forget the calls and the pending reports
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/crash_reporter.h"

namespace zv {

class FakeCrashReporter final : public ICrashReporter {
  public:
    static constexpr const char* kName = "crashes";

    bool Install(const std::string& dataDir) override;
    void SetUncaughtErrorsFatal(bool fatal) override { uncaughtErrorsFatal = fatal; }
    std::vector<std::string> PendingReports() const override {
        return installed_ ? pending_ : std::vector<std::string>{};
    }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;

    std::vector<std::string> installs;        // the data directory of each Install call
    std::optional<bool> uncaughtErrorsFatal;  // the last SetUncaughtErrorsFatal, if any

  private:
    std::vector<std::string> pending_;
    bool installed_ = false;
};

}  // namespace zv
