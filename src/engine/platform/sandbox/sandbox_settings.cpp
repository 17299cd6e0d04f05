/*
 * Turns the optional settings file into a SandboxSettings value. Load begins with the defaults and
 * overwrites a field just where the file holds a value of the expected type, so a partial file
 * gives a mix of both. Nested scalars go through Read, while the price table and the network mode
 * have their own checks.
 */
#include "platform/sandbox/sandbox_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace zv {

namespace {
// The type of the output field picks the JSON type accepted. A mismatch leaves the field alone:
// "fill": 1 keeps adsFill at true, while an integer is accepted for a double.
template <class T>
void Read(const nlohmann::json& j, const char* a, const char* b, T& out) {
    if (!j.contains(a) || !j[a].is_object() || !j[a].contains(b)) return;
    const auto& v = j[a][b];
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (v.is_number()) out = v.get<double>();
    } else {
        if (v.is_string()) out = v.get<std::string>();
    }
}
}  // namespace

SandboxSettings SandboxSettings::Load(const std::string& dataDir) {
    SandboxSettings s;
    std::string path = dataDir + "/sandbox_settings.json";
    std::ifstream in(path);
    if (!in) return s;
    // The false argument turns parse exceptions off; bad text gives a discarded value, tested
    // below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("SANDBOX: " + path + " is not a JSON object - using the default sandbox settings");
        return s;
    }
    Read(j, "ads", "fill", s.adsFill);
    Read(j, "ads", "failShow", s.adsFailShow);
    Read(j, "ads", "revenue", s.adsRevenue);
    Read(j, "appOpen", "fill", s.appOpenFill);
    Read(j, "consent", "region", s.consentRegion);
    Read(j, "store", "init", s.storeInit);
    if (j.contains("store") && j["store"].is_object() && j["store"].contains("prices") &&
        j["store"]["prices"].is_object())
        for (const auto& [id, price] : j["store"]["prices"].items())
            if (price.is_string()) s.storePrices[id] = price.get<std::string>();
    if (j.contains("network") && j["network"].is_string()) {
        std::string n = j["network"].get<std::string>();
        if (n == "on" || n == "off" || n == "auto")
            s.network = n;
        else
            Log::Error("SANDBOX: \"network\" must be \"on\", \"off\" or \"auto\" - using \"auto\"");
    }
    return s;
}

}  // namespace zv
