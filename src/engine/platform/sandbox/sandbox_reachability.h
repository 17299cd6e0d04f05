// Desktop network reachability: the operating system's interfaces (any non-loopback
// interface that is up and running counts as a local network), unless the sandbox
// settings force "on" or "off".
#pragma once

#include <string>

#include "platform/sdk/reachability.h"

namespace zv {

class SandboxReachability final : public IReachability {
  public:
    explicit SandboxReachability(std::string mode = "auto") : mode_(std::move(mode)) {}
    NetworkReachability Reachability() const override;
    // What the operating system says, whatever the override.
    static bool SystemOnline();

  private:
    std::string mode_;
};

}  // namespace zv
