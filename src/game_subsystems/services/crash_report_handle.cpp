/*
 * Turns on fatal reporting of uncaught errors when the dependency check succeeds; a failed check
 * is only logged, and a missing crash service is passed over silently.
 */
#include "services/crash_report_handle.h"

#include <string>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"

namespace zevora {

void CrashReportHandle::InitSdk(zv::DependencyStatus status) {
    if (status != zv::kDependencyAvailable) {
        zv::Log::Error("Could not resolve all crash reporter dependencies: " + std::to_string(status));
        return;
    }
    auto* services = zv::engine().service<zv::Services>();
    if (services && services->crashes) services->crashes->SetUncaughtErrorsFatal(true);
}

}  // namespace zevora
