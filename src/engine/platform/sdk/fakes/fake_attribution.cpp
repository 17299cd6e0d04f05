/*
 * Records attribution events and ad revenue reports in call order, so that a test can compare them
 * with what it expected. Nothing is sent and no callback is made; EventNames gives the short view
 * and State the full one.
 */
#include "platform/sdk/fakes/fake_attribution.h"

#include "platform/sdk/fakes/fake_words.h"

namespace zv {

using namespace fake_words;

void FakeAttribution::Clear() {
    events_.clear();
    revenues_.clear();
}

std::vector<std::string> FakeAttribution::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

bool FakeAttribution::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    // The word must stand alone: "clear now" is refused and leaves both lists untouched.
    if (words.size() == 1 && words[0] == "clear") {
        Clear();
        return true;
    }
    if (words.empty()) return Fail(error, "fake attribution: missing a command (clear)");
    return Fail(error, "fake attribution: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeAttribution::State() const {
    auto toJson = [](const AttributionValues& values) {
        // Starting from an explicit object makes an empty set of values print as {}; a
        // default-made JSON value would print as null. The arrays below are created explicitly for
        // the same reason, giving [].
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [k, v] : values) j[k] = v;
        return j;
    };
    auto events = nlohmann::ordered_json::array();
    for (const auto& e : events_) events.push_back({{"name", e.name}, {"values", toJson(e.values)}});
    auto revenues = nlohmann::ordered_json::array();
    for (const auto& r : revenues_)
        revenues.push_back({{"network", r.network},
                            {"source", r.source},
                            {"unit", r.unit},
                            {"format", r.format},
                            {"currency", r.currency},
                            {"value", r.value},
                            {"extra", toJson(r.extra)}});
    return {{"events", events}, {"revenues", revenues}};
}

}  // namespace zv
