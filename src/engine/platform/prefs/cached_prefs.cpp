/*
 * Serves preferences from memory and saves them in batches. Reads look only at view_, while
 * setters and deletions also record the change in changes_, where an empty optional marks a
 * deleted key. Save passes the clear flag and the changes to Commit and forgets them only when
 * that succeeds.
 */
#include "platform/prefs/cached_prefs.h"

#include <utility>

namespace zv {

int32_t CachedPrefs::GetInt(const std::string& key, int32_t def) const {
    auto it = view_.find(key);
    if (it == view_.end()) return def;
    // A key stored with another type reads as the default.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float CachedPrefs::GetFloat(const std::string& key, float def) const {
    auto it = view_.find(key);
    if (it == view_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string CachedPrefs::GetString(const std::string& key, const std::string& def) const {
    auto it = view_.find(key);
    if (it == view_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void CachedPrefs::Set(const std::string& key, PrefValue value) {
    // Copied here and moved on the next line; the other order would store a moved-from value in
    // the view.
    view_[key] = value;
    changes_[key] = std::move(value);
}

void CachedPrefs::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void CachedPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void CachedPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool CachedPrefs::HasKey(const std::string& key) const {
    return view_.count(key) != 0;
}

void CachedPrefs::DeleteKey(const std::string& key) {
    // After a full clear, a key absent from the view needs no deletion of its own. Otherwise the
    // deletion is recorded even if the key was not there.
    if (view_.erase(key) == 0 && clearAll_) return;
    changes_[key] = std::nullopt;
}

void CachedPrefs::DeleteAll() {
    view_.clear();
    // The full clear covers changes made before it; later ones collect afresh beside the flag.
    changes_.clear();
    clearAll_ = true;
}

bool CachedPrefs::Save() {
    if (!Commit(clearAll_, changes_)) {
        // The pending changes stay, so the next Save tries all of them again.
        saveState_.failing = true;
        saveState_.reason = FailureReason();
        ++saveState_.failedSaves;
        return false;
    }
    changes_.clear();
    clearAll_ = false;
    saveState_ = {};
    return true;
}

void CachedPrefs::MarkSavesFailing(std::string reason) {
    // failedSaves is left alone, as no save was tried here.
    saveState_.failing = true;
    saveState_.reason = std::move(reason);
}

std::vector<std::string> CachedPrefs::UnsavedKeys() const {
    std::vector<std::string> keys;
    // "*" stands for the pending full clear and comes before the single keys.
    if (clearAll_) keys.push_back("*");
    for (const auto& [key, value] : changes_) keys.push_back(key);
    return keys;
}

void CachedPrefs::ResetStored(std::map<std::string, PrefValue> values) {
    view_ = std::move(values);
    // The new values count as already stored, so unsaved changes are dropped.
    changes_.clear();
    clearAll_ = false;
}

}  // namespace zv
