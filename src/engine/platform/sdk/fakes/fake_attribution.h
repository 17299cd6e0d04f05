// Scriptable attribution for tests and the automation script: captures every event and
// revenue report.
// Words (after "fake attribution"):
//   clear      forget every captured event and revenue report
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/attribution.h"

namespace zv {

struct CapturedAttributionEvent {
    std::string name;
    AttributionValues values;
};

class FakeAttribution final : public IAttribution {
  public:
    static constexpr const char* kName = "attribution";

    void SendEvent(const std::string& name, const AttributionValues& values = {}) override {
        events_.push_back({name, values});
    }
    void ReportAdRevenue(const AdRevenue& revenue) override { revenues_.push_back(revenue); }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    void Clear();

    const std::vector<CapturedAttributionEvent>& events() const { return events_; }
    const std::vector<AdRevenue>& revenues() const { return revenues_; }
    std::vector<std::string> EventNames() const;

  private:
    std::vector<CapturedAttributionEvent> events_;
    std::vector<AdRevenue> revenues_;
};

}  // namespace zv
