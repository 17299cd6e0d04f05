// The analytics service: named events with typed parameters, and user properties.
// Nothing is sent while collection is switched off, which is how every run starts.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zv {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;

    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}

    bool operator==(const AnalyticsParam&) const = default;
};

// Parameters keep the order the caller gives.
using AnalyticsParams = std::vector<AnalyticsParam>;

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace zv
