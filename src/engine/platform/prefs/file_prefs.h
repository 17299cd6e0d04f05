// A preference store kept as one file written whole: every Save() writes the full set of
// values to a fresh file beside the store and renames it over the old one, so a save that
// is cut off (a crash, a page reloaded mid-save) leaves the previous save in place. The
// browser build keeps its saves this way (its folder is mirrored into IndexedDB after each
// commit, see `onCommitted`).
//
// The file holds the values exactly (strings byte for byte, floats by their bits) under a
// checksum. A damaged file is moved aside, kept, and a fresh store starts; a place that
// cannot be written gives a store whose Save() returns false (and logs).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/cached_prefs.h"

namespace zv {

class FilePrefs final : public CachedPrefs {
  public:
    static std::unique_ptr<FilePrefs> Open(const std::string& path);

    const std::string& path() const { return path_; }
    // Where a damaged file was moved when opening; empty if it was not.
    const std::string& movedAsidePath() const { return movedAside_; }
    // Called after each commit reached the file (the browser mirrors it into IndexedDB).
    std::function<void()> onCommitted;

    // For scripts and tests: every following save fails, before its rename, as a full disk
    // ("full"), a file that cannot be written ("readonly") or a disk error ("io") would;
    // "" lets saves work again. False (and no change) for another word.
    bool SimulateWriteFailure(const std::string& kind);
    static bool IsWriteFailureKind(const std::string& kind);

    // The file's contents for a set of values, and back (false, with a reason, when damaged).
    static std::string Encode(const std::map<std::string, PrefValue>& values);
    static bool Decode(const std::string& bytes, std::map<std::string, PrefValue>& values, std::string& why);

  protected:
    bool Commit(bool clearAll, const Changes& changes) override;
    std::string FailureReason() const override;

  private:
    explicit FilePrefs(std::string path) : path_(std::move(path)) {}

    std::string path_;
    std::string movedAside_;
    std::map<std::string, PrefValue> stored_;
    std::string simulatedFailure_;
    std::string lastFailure_;
    bool failureLogged_ = false;
};

}  // namespace zv
