/*
 * Copies the build's settings out of the "BuildSettings" table into a plain struct; that table
 * must be registered before Load runs.
 */
#include "content/build_settings.h"

#include "content/game_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace zevora {

BuildSettings BuildSettings::Load() {
    BuildSettings s;
    auto table = zv::resources().Load<DataTable>("BuildSettings");
    // An absent table, an absent key and an empty text end in the same error line.
    auto read = [&](const char* path) {
        std::string value = table ? table->String(path, "") : "";
        if (value.empty()) zv::Log::Error(std::string("BUILD: no \"") + path + "\" in build_settings.json");
        return value;
    };
    s.mediationAppKey = read("mediation.appKey");
    s.appOpenAdUnitId = read("appOpenAd.unitId");
    s.storeIdRemoveAds = read("store.removeAdsId");
    s.storeIdSpecialOffer = read("store.specialOfferId");
    // The consent fields are optional: a wrong type keeps the default without an error line.
    if (table) {
        if (const nlohmann::json* debug = table->Find("consent.debugGeographyEea");
            debug && debug->is_boolean())
            s.consentDebugEea = debug->get<bool>();
        if (const nlohmann::json* ids = table->Find("consent.testDeviceIds"); ids && ids->is_array())
            for (const auto& id : *ids)
                if (id.is_string()) s.consentTestDeviceIds.push_back(id.get<std::string>());
    }
    return s;
}

}  // namespace zevora
