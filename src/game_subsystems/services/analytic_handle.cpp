/*
 * Forwards game events to the analytics service once InitSdk has reported that its dependencies
 * are available. The event methods build a name and parameters and pass them to send, which holds
 * the gate and looks the service up. Code without a reference to the component goes through
 * SendAnalyticsEvent, which relies on the shared ins pointer set in Awake.
 */
#include "services/analytic_handle.h"

#include <algorithm>

#include "content/run_statics.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"

namespace zevora {

AnalyticHandle* AnalyticHandle::ins = nullptr;
namespace {
// Clears the static pointer for each run, so a new run does not start with a component of the
// previous one.
const ResetEachRun resetIns(AnalyticHandle::ins, nullptr);

zv::IAnalytics* analytics() {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->analytics : nullptr;
}
}  // namespace

void AnalyticHandle::Awake() {
    ins = this;
}

void AnalyticHandle::OnDestroy() {
    // Only the current holder clears the pointer; if another instance has since woken and replaced
    // it, that one stays reachable.
    if (ins == this) ins = nullptr;
}

void AnalyticHandle::InitSdk(zv::DependencyStatus status) {
    dependencyStatus = status;
    if (status == zv::kDependencyAvailable) {
        if (auto* a = analytics()) a->SetCollectionEnabled(true);
        // Set even when no service was found, which is why send checks the service pointer as well
        // as this flag.
        sdkInitialized = true;
    } else {
        zv::Log::Error("Could not resolve all analytics dependencies: " + std::to_string(status));
    }
}

void AnalyticHandle::send(const std::string& name, const zv::AnalyticsParams& params) {
    if (!sdkInitialized) return;
    if (auto* a = analytics()) a->LogEvent(name, params);
}

void AnalyticHandle::LogEvent(const std::string& eventName) {
    send(eventName);
}

void AnalyticHandle::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    send(name, {{parameterName, parameterValue}});
}

void AnalyticHandle::LogShowInter(int level) {
    send("Ads_Inter", {{"Level", GetStringByInt(level)}});
}
void AnalyticHandle::LogShowInterSuccess(int level) {
    send("Ads_Inter_Success", {{"Level", GetStringByInt(level)}});
}
void AnalyticHandle::LogShowInterFail(int level) {
    send("Ads_Inter_Fail", {{"Level", GetStringByInt(level)}});
}

// Turns the enum into its name, so both overloads send the same event shape.
void AnalyticHandle::LogShowRewardSuccess(int level, RewardFor rewardFor) {
    LogShowRewardSuccess(level, RewardForName(rewardFor));
}
void AnalyticHandle::LogShowRewardSuccess(int level, const std::string& rewardFor) {
    send("Ads_Reward_Success", {{"RewardFor", rewardFor}, {"Level", GetStringByInt(level)}});
}
void AnalyticHandle::LogEarnReward(int level, const std::string& rewardFor) {
    send("Ads_Reward_Earn", {{"RewardFor", rewardFor}, {"Level", GetStringByInt(level)}});
}
// The count goes out as a number, unlike levels, which are sent as padded text.
void AnalyticHandle::LogLoadVideoFail(int count) {
    send("Load_Video", {{"count", count}});
}
void AnalyticHandle::LogLoadInterFail(int count) {
    send("Load_Inter", {{"count", count}});
}

void AnalyticHandle::SetUserPropertyLevel(int level) {
    if (!sdkInitialized) return;
    // A failing service must not take the game down with it.
    try {
        if (auto* a = analytics()) a->SetUserProperty("Level", GetStringByInt(level));
    } catch (...) {
    }
}

// Padding makes the text sort in numeric order for levels 0 to 9999: 42 gives "0042" and 100 gives
// "0100". Larger levels all share "9999".
std::string AnalyticHandle::GetStringByInt(int intValue) {
    if (intValue <= 9) return "000" + std::to_string(intValue);
    if (intValue <= 99) return "00" + std::to_string(intValue);
    if (intValue <= 999) return "0" + std::to_string(intValue);
    return std::to_string(std::min(intValue, 9999));
}

void SendAnalyticsEvent(const std::string& eventName) {
    if (AnalyticHandle::ins) AnalyticHandle::ins->LogEvent(eventName);
}

}  // namespace zevora
