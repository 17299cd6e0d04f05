/*
 * Turns the changes a store still holds into log lines, a summary first and then one line per key,
 * by looking up each key from UnsavedKeys() in a Snapshot() of the current values.
 */
#include "platform/prefs/unsaved_report.h"

#include "platform/log/log.h"

namespace zv {

namespace {
std::string ValueText(const PrefValue& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    return "string \"" + EscapeForLog(std::get<std::string>(v), 1 << 16) + "\"";
}
}  // namespace

std::vector<std::string> DescribeUnsaved(const IPrefs& prefs) {
    const std::vector<std::string> keys = prefs.UnsavedKeys();
    if (keys.empty()) return {};
    const SaveState state = prefs.saveState();
    std::string names;
    for (const std::string& k : keys) names += (names.empty() ? "" : ", ") + EscapeForLog(k, 200);
    std::vector<std::string> lines;
    lines.push_back("PREFS: quitting with " + std::to_string(keys.size()) + " change" +
                    (keys.size() == 1 ? "" : "s") + " that could not be saved (" +
                    (state.reason.empty() ? std::string("the save failed") : state.reason) + "): " + names);
    const auto values = prefs.Snapshot();
    for (const std::string& k : keys) {
        // The entry "*" stands for a delete of the whole store and has no value of its own, so it
        // is handled before the lookup.
        if (k == "*") {
            lines.push_back("PREFS: not saved: every stored key was deleted");
            continue;
        }
        // A pending key that is missing from the current values was last deleted, not set.
        auto it = values.find(k);
        lines.push_back("PREFS: not saved: " + EscapeForLog(k, 200) + " = " +
                        (it == values.end() ? std::string("deleted") : ValueText(it->second)));
    }
    return lines;
}

}  // namespace zv
