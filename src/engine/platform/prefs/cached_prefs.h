// The part every preference store shares: the values as the game sees them now, and the
// changes since the last save. A concrete store only says how to commit those changes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace zv {

class CachedPrefs : public IPrefs {
  public:
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    std::map<std::string, PrefValue> Snapshot() const override { return view_; }

    // True while there are writes or deletes that no Save() has committed yet.
    bool HasUnsavedChanges() const { return clearAll_ || !changes_.empty(); }
    SaveState saveState() const override { return saveState_; }
    std::vector<std::string> UnsavedKeys() const override;

  protected:
    // A key mapped to nullopt is a delete. `clearAll` means every stored key goes first.
    using Changes = std::map<std::string, std::optional<PrefValue>>;

    // Commits in one step; on false nothing was committed and the changes stay pending
    // for the next Save().
    virtual bool Commit(bool clearAll, const Changes& changes) = 0;

    // Replaces everything with values read from storage (no pending changes after).
    void ResetStored(std::map<std::string, PrefValue> values);
    // Why the last Commit() failed, in words for the player.
    virtual std::string FailureReason() const { return "the progress store cannot be written"; }
    // Saves cannot work at all (a store opened read-only): says so from the start.
    void MarkSavesFailing(std::string reason);

  private:
    void Set(const std::string& key, PrefValue value);

    std::map<std::string, PrefValue> view_;
    Changes changes_;
    bool clearAll_ = false;
    SaveState saveState_;
};

}  // namespace zv
