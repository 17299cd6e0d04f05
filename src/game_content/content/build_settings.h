// The values a studio sets per build: the mediation application key, the app-open unit,
// the two store product ids, and the consent step's testing
// switch and test devices (data/build_settings.json).
// A missing value reads as empty, with one error line naming it.
#pragma once

#include <string>
#include <vector>

namespace zevora {

struct BuildSettings {
    std::string mediationAppKey;
    std::string appOpenAdUnitId;
    std::string storeIdRemoveAds;
    std::string storeIdSpecialOffer;
    bool consentDebugEea = false;
    std::vector<std::string> consentTestDeviceIds;

    // From the "BuildSettings" resource.
    static BuildSettings Load();
};

}  // namespace zevora
