/*
 * Wraps the preference store so that each write is followed by a save.
 */
#include "core/saved_prefs.h"

#include "platform/engine.h"

namespace zevora::saved {

int32_t GetInt(const std::string& key, int32_t fallback) {
    return zv::prefs().GetInt(key, fallback);
}

void SetInt(const std::string& key, int32_t value) {
    zv::prefs().SetInt(key, value);
    zv::prefs().Save();
}

void SetString(const std::string& key, const std::string& value) {
    zv::prefs().SetString(key, value);
    zv::prefs().Save();
}

bool Flag(const std::string& key) {
    // A key holding 0 still counts as on; only deleting it turns the flag off.
    return zv::prefs().HasKey(key);
}

void SetFlag(const std::string& key, bool on) {
    if (on)
        zv::prefs().SetInt(key, 1);
    else
        zv::prefs().DeleteKey(key);
    zv::prefs().Save();
}

std::string KeepAside(const std::string& key, const std::string& text) {
    zv::IPrefs& p = zv::prefs();
    std::string aside = key + "_UNREADABLE";
    // Stops at a free key or at one already holding this same text, so keeping a record twice
    // reuses its key instead of adding a copy.
    for (int n = 2; p.HasKey(aside) && p.GetString(aside, "") != text; ++n)
        aside = key + "_UNREADABLE_" + std::to_string(n);
    p.SetString(aside, text);
    p.Save();
    return aside;
}

}  // namespace zevora::saved
