// Starts the analytics, crash-report and remote-config handlers in scene order once the
// SDK family's dependency check is done.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "services/sdk_service.h"

namespace zevora {

class ServicesManager : public zv::Component {
  public:
    // The active handlers on this object and below, in hierarchy order (filled on first use).
    const std::vector<ISdkService*>& sdkServices();

  protected:
    void Start() override;

  private:
    std::vector<ISdkService*> _sdkServices;
    bool filled_ = false;
};

}  // namespace zevora
