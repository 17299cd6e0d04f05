/*
 * Writes events and user properties as JSON records along one path: JsonLineRecord starts the
 * record, ParamJson adds a parameter together with the name of its type, and the file object
 * appends the result. LogEvent and SetUserProperty drop their input while collection is disabled;
 * nothing is queued for later.
 */
#include "platform/sandbox/sandbox_analytics.h"

#include "platform/sdk/time_text.h"

namespace zv {

namespace {

nlohmann::ordered_json ParamJson(const AnalyticsParam& p) {
    nlohmann::ordered_json j;
    j["name"] = p.name;
    if (auto* s = std::get_if<std::string>(&p.value)) {
        j["type"] = "string";
        j["value"] = *s;
    } else if (auto* i = std::get_if<int64_t>(&p.value)) {
        j["type"] = "int";
        j["value"] = *i;
    } else {
        j["type"] = "double";
        j["value"] = std::get<double>(p.value);
    }
    return j;
}

}  // namespace

SandboxAnalytics::SandboxAnalytics(const std::string& dataDir) : file_(dataDir + "/analytics.jsonl") {}

void SandboxAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (!enabled_) return;
    nlohmann::ordered_json j = JsonLineRecord("event", name);
    j["params"] = nlohmann::ordered_json::array();
    for (const auto& p : params) j["params"].push_back(ParamJson(p));
    file_.Append(j);
}

void SandboxAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!enabled_) return;
    nlohmann::ordered_json j = JsonLineRecord("user_property", name);
    // The one-item array gives a property the same params shape as an event.
    j["params"] = nlohmann::ordered_json::array({ParamJson(AnalyticsParam("value", value))});
    file_.Append(j);
}

}  // namespace zv
