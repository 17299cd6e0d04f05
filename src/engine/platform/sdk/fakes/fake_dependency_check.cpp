/*
 * Counts dependency checks and answers each callback a scripted number of frames later. CheckAsync
 * fixes the delay when it is called but reads the status on delivery, so a command given in
 * between changes the answer still to come. State reports both settings and the count.
 */
#include "platform/sdk/fakes/fake_dependency_check.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

void FakeDependencyCheck::CheckAsync(std::function<void(DependencyStatus)> done) {
    ++checks;
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(frames, [this, alive, done = std::move(done)] {
        // The expiry test must come first: status lives in this object, and the token expires when
        // the fake is destroyed or assigned over.
        if (!alive.expired() && done) done(status);
    });
}

bool FakeDependencyCheck::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.empty()) return Fail(error, "fake dependencies: missing a command (status N, frames N, reset)");
    const std::string& verb = words[0];
    if (verb == "reset" && words.size() == 1) {
        status = kDependencyAvailable;
        frames = 1;
        checks = 0;
        return true;
    }
    int n = 0;
    if (verb == "status" || verb == "frames") {
        if (words.size() != 2 || !ParseInt(words[1], &n))
            return Fail(error, "fake dependencies: " + verb + " needs one whole number");
        if (verb == "frames" && n < 1) return Fail(error, "fake dependencies: frames must be 1 or more");
        (verb == "status" ? status : frames) = n;
        return true;
    }
    return Fail(error, "fake dependencies: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeDependencyCheck::State() const {
    return {{"status", status}, {"frames", frames}, {"checks", checks}};
}

}  // namespace zv
