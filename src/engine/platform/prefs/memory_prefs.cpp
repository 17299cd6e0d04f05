/*
 * Applies a save to a map in memory: a clear goes first so that later writes survive it, and a
 * forced failure changes nothing.
 */
#include "platform/prefs/memory_prefs.h"

#include "platform/log/log.h"

namespace zv {

bool MemoryPrefs::Commit(bool clearAll, const Changes& changes) {
    if (saveFails_) {
        Log::Error("PREFS: save failed (test store set to fail)");
        return false;
    }
    if (clearAll) saved_.clear();
    for (const auto& [key, value] : changes) {
        if (value)
            saved_[key] = *value;
        else
            saved_.erase(key);
    }
    ++saveCount_;
    return true;
}

}  // namespace zv
