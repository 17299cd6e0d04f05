// The game's analytics facade. Nothing is sent until the dependency check has succeeded;
// events raised before that (or after a failed check) are dropped, never queued.
#pragma once

#include <string>

#include "content/reward_for.h"
#include "platform/scene/component.h"
#include "platform/sdk/analytics.h"
#include "services/sdk_service.h"

namespace zevora {

class AnalyticHandle : public zv::Component, public ISdkService {
  public:
    static AnalyticHandle* ins;

    bool sdkInitialized = false;
    zv::DependencyStatus dependencyStatus = zv::kDependencyUnavailableOther;

    void InitSdk(zv::DependencyStatus status) override;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogShowInter(int level);
    void LogShowInterSuccess(int level);
    void LogShowInterFail(int level);
    void LogShowRewardSuccess(int level, RewardFor rewardFor);
    void LogShowRewardSuccess(int level, const std::string& rewardFor);
    void LogEarnReward(int level, const std::string& rewardFor);
    void LogLoadVideoFail(int count);
    void LogLoadInterFail(int count);
    void SetUserPropertyLevel(int level);
    void LogShowReward(int, RewardFor) {}
    void LogShowRewardFail(int, RewardFor) {}

    // The level as at least four digits: 5 → "0005", 12000 → "9999".
    static std::string GetStringByInt(int intValue);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void send(const std::string& name, const zv::AnalyticsParams& params = {});
};

// Level events through the facade, when it exists.
void SendAnalyticsEvent(const std::string& eventName);

}  // namespace zevora
