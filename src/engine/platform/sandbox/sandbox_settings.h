// How the desktop sandboxes behave, from <dataDir>/sandbox_settings.json (every member
// optional; a missing or broken file gives the defaults, with one log line when broken):
//   {"ads": {"fill": true, "failShow": false, "revenue": 0.01},
//    "appOpen": {"fill": true},
//    "consent": {"region": "other"},          // "eea" asks for consent
//    "store": {"init": true, "prices": {"Remove_Ads": "$2.99"}},
//    "network": "auto"}                        // "on" / "off" override the system
#pragma once

#include <map>
#include <string>

namespace zv {

struct SandboxSettings {
    bool adsFill = true;
    bool adsFailShow = false;
    double adsRevenue = 0.01;
    bool appOpenFill = true;
    std::string consentRegion = "other";
    bool storeInit = true;
    std::map<std::string, std::string> storePrices;
    std::string network = "auto";

    static SandboxSettings Load(const std::string& dataDir);
};

}  // namespace zv
