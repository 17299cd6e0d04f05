// Desktop dependency check: everything the services need is built in, so the answer is
// always 0 (available). It still arrives on the main thread a couple of frames later, as
// a real check does, so the start-up order is the same as on a phone.
#pragma once

#include <string>

#include "platform/sdk/dependencies.h"

namespace zv {

class SandboxDependencyCheck final : public IDependencyCheck {
  public:
    explicit SandboxDependencyCheck(const std::string& dataDir = {}) { (void)dataDir; }
    void CheckAsync(std::function<void(DependencyStatus)> done) override;

    static constexpr int kFrames = 2;
};

}  // namespace zv
