// The preference store: typed values under string keys. A missing key reads as the
// default the caller gives. Writes are kept in memory until Save(), which commits them
// together; a normal quit saves, a crash or kill loses unsaved writes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zv {

using PrefValue = std::variant<int32_t, float, std::string>;

// Whether saves reach the disk. While they fail, changes stay pending and every Save()
// tries again.
struct SaveState {
    bool failing = false;
    // Why, in words for the player ("the disk is full"); empty while saves work.
    std::string reason;
    // Saves that failed since the last one that worked.
    int failedSaves = 0;
};

class IPrefs {
  public:
    virtual ~IPrefs() = default;

    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Commits every change since the last save; returns false (and logs) on failure.
    virtual bool Save() = 0;

    // Every stored value, as the store would read it now (pending writes included).
    virtual std::map<std::string, PrefValue> Snapshot() const = 0;

    virtual SaveState saveState() const { return {}; }
    // Keys written or deleted since the last save that worked (all of them: "*").
    virtual std::vector<std::string> UnsavedKeys() const { return {}; }
};

}  // namespace zv
