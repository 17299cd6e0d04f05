// Network reachability as the operating system sees it. Declared; the desktop sandbox
// and the fake come later.
#pragma once

namespace zv {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

class IReachability {
  public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace zv
