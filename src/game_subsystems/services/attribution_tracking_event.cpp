/*
 * Sends the game's ad and level events to the attribution service under fixed or composed names.
 * Each method goes through the local send, which looks the service up per call and drops the event
 * when there is none.
 */
#include "services/attribution_tracking_event.h"

#include "platform/engine.h"
#include "platform/sdk/services.h"

namespace zevora {

namespace {
void send(const std::string& name, const zv::AttributionValues& values = {}) {
    auto* services = zv::engine().service<zv::Services>();
    if (services && services->attribution) services->attribution->SendEvent(name, values);
}
}  // namespace

void AttributionTrackingEvent::SendEventAttribution(const std::string& eventName) {
    send(eventName);
}
void AttributionTrackingEvent::SendEventShowInter() {
    send("af_inters_ad_eligible");
}
void AttributionTrackingEvent::SendEventLoadedInter() {
    send("af_inters_api_called");
}
void AttributionTrackingEvent::SendEventDisplayInter() {
    send("af_inters_displayed");
}
void AttributionTrackingEvent::SendEventShowReward() {
    send("af_rewarded_ad_eligible");
}
void AttributionTrackingEvent::SendEventLoadedReward() {
    send("af_rewarded_api_called");
}
void AttributionTrackingEvent::SendEventDisplayReward() {
    send("af_rewarded_ad_displayed");
}
// The count is part of the name, so 3 sends "af_inters_displayed_3_times" and each count is a
// separate event.
void AttributionTrackingEvent::SendEventInterXTime(int _x_time) {
    send("af_inters_displayed_" + std::to_string(_x_time) + "_times");
}
void AttributionTrackingEvent::SendEventTimePlay(int _timeMakeup) {
    send("completed_level_" + std::to_string(_timeMakeup));
}
// Both numbers travel as text values under one event name, so the level does not create new names.
void AttributionTrackingEvent::SendLevelEventAttribution(int af_level, int af_score) {
    send("af_level_achieved",
         {{"af_level", std::to_string(af_level)}, {"af_score", std::to_string(af_score)}});
}

}  // namespace zevora
