// A handler started by the services manager once the SDK family's dependency check is
// done. `status` is the check's result (0: every dependency available).
#pragma once

#include "platform/sdk/dependencies.h"

namespace zevora {

class ISdkService {
  public:
    virtual ~ISdkService() = default;
    virtual void InitSdk(zv::DependencyStatus status) = 0;
};

}  // namespace zevora
