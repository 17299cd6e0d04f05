/*
 * Asks the platform's reachability service on every call; only an explicit NotReachable answer
 * counts as having no network.
 */
#include "monetization/network_state.h"

#include "platform/engine.h"
#include "platform/sdk/services.h"

namespace zevora {

bool NoNetwork() {
    auto* services = zv::engine().service<zv::Services>();
    return services && services->reachability &&
           services->reachability->Reachability() == zv::NetworkReachability::NotReachable;
}

}  // namespace zevora
