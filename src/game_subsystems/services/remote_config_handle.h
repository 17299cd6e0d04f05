// Fetches the remote values of the tuned settings once per run and writes them through the
// tuned settings' setters. A failed fetch, or no network, changes nothing.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "services/sdk_service.h"

namespace zevora {

class RemoteConfigHandle : public zv::Component, public ISdkService {
  public:
    std::function<void()> onFetchRemoteConfigDone;
    zv::DependencyStatus dependencyStatus = zv::kDependencyUnavailableOther;
    // Set once the dependencies are available (the service in use).
    bool app = false;

    void InitSdk(zv::DependencyStatus status) override;
    void SetRemoteConfigDefaults();
    void FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful);
    void ActivateRetrievedRemoteConfigValues(std::function<void()> onFetchAndActivateSuccessful);
    void OnFetchRemoteConfigDone();
};

}  // namespace zevora
