// Desktop analytics: every event and user property becomes one JSON line in
// <dataDir>/analytics.jsonl, in the order the game sent them:
//   {"time":"2025-12-23T11:00:00.000+01:00","type":"event","name":"Ads_Inter",
//    "params":[{"name":"Level","type":"string","value":"0007"}]}
// A user property is written with "type":"user_property" and one string parameter named
// "value". Collection starts switched off; nothing is written until the game switches it on.
#pragma once

#include <string>

#include "platform/sandbox/json_lines_file.h"
#include "platform/sdk/analytics.h"

namespace zv {

class SandboxAnalytics final : public IAnalytics {
  public:
    explicit SandboxAnalytics(const std::string& dataDir);

    void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }

    bool collectionEnabled() const { return enabled_; }
    const std::string& path() const { return file_.path(); }

  private:
    JsonLinesFile file_;
    bool enabled_ = false;
};

}  // namespace zv
