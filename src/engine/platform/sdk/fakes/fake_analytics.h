// Scriptable analytics for tests and the automation script. Every call is captured, also
// while collection is off; `collected` tells whether a real service would have sent it.
// Words (after "fake analytics"):
//   clear      forget every captured event and user property
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"

namespace zv {

struct CapturedAnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    bool collected = false;
};

struct CapturedUserProperty {
    std::string name;
    std::string value;
    bool collected = false;
};

class FakeAnalytics final : public IAnalytics {
  public:
    static constexpr const char* kName = "analytics";

    void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    void Clear();

    bool collectionEnabled() const { return collectionEnabled_; }
    const std::vector<CapturedAnalyticsEvent>& events() const { return events_; }
    const std::vector<CapturedUserProperty>& userProperties() const { return userProperties_; }
    // Names of the events a real service would have sent, in order.
    std::vector<std::string> CollectedEventNames() const;

  private:
    bool collectionEnabled_ = false;
    std::vector<CapturedAnalyticsEvent> events_;
    std::vector<CapturedUserProperty> userProperties_;
};

}  // namespace zv
