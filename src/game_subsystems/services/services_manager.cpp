/*
 * Passes one dependency status to the InitSdk of the collected handlers, whether a check produced
 * it or none exists.
 */
#include "services/services_manager.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/services.h"

namespace zevora {

const std::vector<ISdkService*>& ServicesManager::sdkServices() {
    // A flag rather than an emptiness test, so finding no handlers is remembered too; handlers
    // added later are not picked up.
    if (!filled_) {
        _sdkServices = object().GetAllInChildren<ISdkService>(false);
        filled_ = true;
    }
    return _sdkServices;
}

void ServicesManager::Start() {
    auto* services = zv::engine().service<zv::Services>();
    zv::IDependencyCheck* check = services ? services->dependencies : nullptr;
    // The answer may come after this component is gone; the lambda then does nothing.
    zv::Weak<ServicesManager> self(this);
    auto initAll = [self](zv::DependencyStatus status) {
        ServicesManager* manager = self.get();
        if (!manager) return;
        for (ISdkService* s : manager->sdkServices()) s->InitSdk(status);
    };
    if (!check) {
        zv::Log::Warning("SERVICES: no dependency check in this build - the reporting services stay off");
        initAll(zv::kDependencyUnavailableOther);
        return;
    }
    check->CheckAsync(initAll);
}

}  // namespace zevora
