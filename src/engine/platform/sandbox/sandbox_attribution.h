// Desktop attribution: events and revenue reports become JSON lines in
// <dataDir>/attribution.jsonl, in the order the game sent them:
//   {"time":"…+01:00","type":"event","name":"af_level_achieved",
//    "params":[{"name":"af_level","type":"string","value":"3"}, …]}
//   {"time":"…","type":"ad_revenue","name":<network>,"source":…,"unit":…,"format":…,
//    "currency":"USD","value":0.0123,"params":[<extra values, as above>]}
// Unlike analytics, attribution is not gated: it writes from the first call.
#pragma once

#include <string>

#include "platform/sandbox/json_lines_file.h"
#include "platform/sdk/attribution.h"

namespace zv {

class SandboxAttribution final : public IAttribution {
  public:
    explicit SandboxAttribution(const std::string& dataDir);

    void SendEvent(const std::string& name, const AttributionValues& values = {}) override;
    void ReportAdRevenue(const AdRevenue& revenue) override;

    const std::string& path() const { return file_.path(); }

  private:
    JsonLinesFile file_;
};

}  // namespace zv
