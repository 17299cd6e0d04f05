// The attribution service's events, as the game names them. Not gated: the attribution
// service starts on its own.
#pragma once

#include <string>

#include "platform/sdk/attribution.h"

namespace zevora {

class AttributionTrackingEvent {
  public:
    static void SendEventAttribution(const std::string& eventName);
    static void SendEventShowInter();
    static void SendEventLoadedInter();
    static void SendEventDisplayInter();
    static void SendEventShowReward();
    static void SendEventLoadedReward();
    static void SendEventDisplayReward();
    static void SendEventInterXTime(int _x_time);
    static void SendEventTimePlay(int _timeMakeup);
    static void SendLevelEventAttribution(int af_level, int af_score);
};

}  // namespace zevora
