/*
 * Keeps an in-memory log of analytics calls that tests and scripts can read back. Each record is
 * stamped with the collection switch as it stood at the call, so turning collection on later does
 * not change earlier records. CollectedEventNames filters on that stamp, while State lists the
 * records with it.
 */
#include "platform/sdk/fakes/fake_analytics.h"

#include "platform/sdk/fakes/fake_words.h"

namespace zv {

using namespace fake_words;

void FakeAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    events_.push_back({name, params, collectionEnabled_});
}

void FakeAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_.push_back({name, value, collectionEnabled_});
}

// The collection switch keeps its value, so a clear in mid-run does not change how later calls are
// stamped.
void FakeAnalytics::Clear() {
    events_.clear();
    userProperties_.clear();
}

std::vector<std::string> FakeAnalytics::CollectedEventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_)
        if (e.collected) names.push_back(e.name);
    return names;
}

bool FakeAnalytics::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.size() == 1 && words[0] == "clear") {
        Clear();
        return true;
    }
    if (words.empty()) return Fail(error, "fake analytics: missing a command (clear)");
    return Fail(error, "fake analytics: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeAnalytics::State() const {
    auto events = nlohmann::ordered_json::array();
    for (const auto& e : events_) {
        auto params = nlohmann::ordered_json::array();
        for (const auto& p : e.params) {
            nlohmann::ordered_json value;
            // The visit assigns whichever alternative the parameter holds, so the JSON value
            // follows that type instead of being turned into text.
            std::visit([&](const auto& v) { value = v; }, p.value);
            params.push_back({{"name", p.name}, {"value", value}});
        }
        events.push_back({{"name", e.name}, {"params", params}, {"collected", e.collected}});
    }
    auto properties = nlohmann::ordered_json::array();
    for (const auto& u : userProperties_)
        properties.push_back({{"name", u.name}, {"value", u.value}, {"collected", u.collected}});
    return {{"collectionEnabled", collectionEnabled_}, {"events", events}, {"userProperties", properties}};
}

}  // namespace zv
