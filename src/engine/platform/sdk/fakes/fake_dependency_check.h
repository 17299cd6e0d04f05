// Scriptable dependency check for tests and the automation script.
// Words (after "fake dependencies"):
//   status N   the status later answers carry (0 available, 7 unavailable for another
//              reason); read when the answer is delivered
//   frames N   answers arrive N frames after the check was started (1 or more; default 1)
//   reset      status 0, frames 1, call count 0
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/dependencies.h"

namespace zv {

class FakeDependencyCheck final : public IDependencyCheck {
  public:
    static constexpr const char* kName = "dependencies";

    void CheckAsync(std::function<void(DependencyStatus)> done) override;
    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;

    DependencyStatus status = kDependencyAvailable;
    int frames = 1;
    int checks = 0;  // CheckAsync calls so far

  private:
    // Answers still queued when the fake goes away are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
