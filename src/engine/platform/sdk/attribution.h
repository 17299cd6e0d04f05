// The attribution service: named events with text values, and advertisement revenue.
// Its calls are not gated by the game; the service starts with its own build keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zv {

// Text values in the order the caller gives them.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// One paid impression. `network` names the ad network, `source` the mediation kind.
struct AdRevenue {
    std::string network;
    std::string source;
    std::string unit;
    std::string format;
    std::string currency;     // ISO 4217, "USD" for mediation impressions
    double value = 0;         // in whole currency units, not micros
    AttributionValues extra;  // impression details (country, placement, ...)
};

class IAttribution {
  public:
    virtual ~IAttribution() = default;
    virtual void SendEvent(const std::string& name, const AttributionValues& values = {}) = 0;
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace zv
