/*
 * Turns the mode string into a reachability answer, scanning the system's interfaces only when the
 * mode is "auto".
 */
#include "platform/sandbox/sandbox_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace zv {

bool SandboxReachability::SystemOnline() {
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            online = true;
            break;
        }
    }
    freeifaddrs(list);
    return online;
}

NetworkReachability SandboxReachability::Reachability() const {
    // Any mode other than "on" or "auto" gives NotReachable, not just "off".
    bool online = mode_ == "on" || (mode_ == "auto" && SystemOnline());
    return online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

}  // namespace zv
