/*
 * Stands in for a crash reporter by recording calls and holding a scripted list of waiting
 * reports. Reports queued by command stay hidden from PendingReports until Install has run, so a
 * script has to add them before Install for them to be logged.
 */
#include "platform/sdk/fakes/fake_crash_reporter.h"

#include "platform/log/log.h"
#include "platform/sdk/fakes/fake_words.h"

namespace zv {

using namespace fake_words;

bool FakeCrashReporter::Install(const std::string& dataDir) {
    installs.push_back(dataDir);
    installed_ = true;
    for (const auto& path : pending_) Log::Warning("CRASH: a crash report is waiting: " + path);
    return true;
}

bool FakeCrashReporter::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.empty()) return Fail(error, "fake crashes: missing a command (pending PATH, clear)");
    if (words[0] == "pending" && words.size() >= 2) {
        // The remaining words form one path, so a path split at a space remains one report.
        pending_.push_back(Join(words, 1));
        return true;
    }
    if (words[0] == "clear" && words.size() == 1) {
        pending_.clear();
        installs.clear();
        uncaughtErrorsFatal.reset();
        installed_ = false;
        return true;
    }
    return Fail(error, "fake crashes: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeCrashReporter::State() const {
    // Null means the setting was never made, which keeps it apart from an explicit false.
    nlohmann::ordered_json fatal = nullptr;
    if (uncaughtErrorsFatal) fatal = *uncaughtErrorsFatal;
    return {{"installs", installs}, {"uncaughtErrorsFatal", fatal}, {"pending", pending_}};
}

}  // namespace zv
