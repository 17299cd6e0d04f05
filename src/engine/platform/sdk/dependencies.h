// The SDK family's dependency check: before analytics, crash reports and remote config
// start, the platform is asked whether everything they need is present.
#pragma once

#include <functional>

namespace zv {

// 0 means every dependency is available; any other value names why not.
using DependencyStatus = int;
constexpr DependencyStatus kDependencyAvailable = 0;
constexpr DependencyStatus kDependencyUnavailableOther = 7;

class IDependencyCheck {
  public:
    virtual ~IDependencyCheck() = default;
    // Starts the check; `done` runs later on the main thread (never inside this call).
    virtual void CheckAsync(std::function<void(DependencyStatus)> done) = 0;
};

}  // namespace zv
