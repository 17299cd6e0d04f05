// A preference store without a file, for unit tests: same reads, writes and saves as the
// real store, plus a view of what a save has committed and a way to lose the rest.
#pragma once

#include "platform/prefs/cached_prefs.h"

namespace zv {

class MemoryPrefs final : public CachedPrefs {
  public:
    // What the last successful Save() left "on disk".
    const std::map<std::string, PrefValue>& Saved() const { return saved_; }
    int saveCount() const { return saveCount_; }

    // Makes every following Save() fail (as a full disk would) until cleared.
    void SetSaveFails(bool fails) { saveFails_ = fails; }
    // The process was killed: unsaved changes are gone, the saved values remain.
    void SimulateKill() { ResetStored(saved_); }

  protected:
    bool Commit(bool clearAll, const Changes& changes) override;

  private:
    std::map<std::string, PrefValue> saved_;
    int saveCount_ = 0;
    bool saveFails_ = false;
};

}  // namespace zv
