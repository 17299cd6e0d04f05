/*
 * Turns attribution events and ad revenue reports into JSON records and appends them to one file
 * as they arrive. Both calls use Params for the extra values; in a revenue record the network
 * takes the place of the event name.
 */
#include "platform/sandbox/sandbox_attribution.h"

#include "platform/sdk/time_text.h"

namespace zv {

namespace {

nlohmann::ordered_json Params(const AttributionValues& values) {
    // Starting from array() makes an empty set of values come out as [] rather than null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : values) {
        nlohmann::ordered_json p;
        p["name"] = name;
        p["type"] = "string";
        p["value"] = value;
        list.push_back(std::move(p));
    }
    return list;
}

}  // namespace

SandboxAttribution::SandboxAttribution(const std::string& dataDir) : file_(dataDir + "/attribution.jsonl") {}

void SandboxAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    nlohmann::ordered_json j = JsonLineRecord("event", name);
    j["params"] = Params(values);
    file_.Append(j);
}

void SandboxAttribution::ReportAdRevenue(const AdRevenue& revenue) {
    nlohmann::ordered_json j = JsonLineRecord("ad_revenue", revenue.network);
    j["source"] = revenue.source;
    j["unit"] = revenue.unit;
    j["format"] = revenue.format;
    j["currency"] = revenue.currency;
    j["value"] = revenue.value;
    j["params"] = Params(revenue.extra);
    file_.Append(j);
}

}  // namespace zv
