// Switches the crash reporter to treat uncaught errors as fatal once the dependency check
// has succeeded.
#pragma once

#include "platform/scene/component.h"
#include "services/sdk_service.h"

namespace zevora {

class CrashReportHandle : public zv::Component, public ISdkService {
  public:
    void InitSdk(zv::DependencyStatus status) override;
};

}  // namespace zevora
