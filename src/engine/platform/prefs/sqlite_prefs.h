// The player's preference store: one SQLite file (WAL mode, one table) under the data
// directory. Reads come from memory; writes and deletes stay in memory until Save(),
// which commits them in one transaction. A kill loses only what was never saved.
//
// Opening never stops the game: a damaged file is moved aside (kept, never deleted) and
// a fresh store starts; a place that cannot be written gives a store that lives in
// memory only, whose Save() returns false. A store there that can be read (a read-only
// folder, with or without its -shm file) still shows its values, and saveState() says
// from the start that changes will not be kept.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/cached_prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zv {

class SqlitePrefs final : public CachedPrefs {
  public:
    // Row types in the file's `type` column.
    static constexpr int kTypeInt = 0;
    static constexpr int kTypeFloat = 1;
    static constexpr int kTypeString = 2;

    static std::unique_ptr<SqlitePrefs> Open(const std::string& path);
    // Does not save: a normal quit calls Save() first, and a crash must not either.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::string& path() const { return path_; }
    // False when the file could not be used and nothing will reach disk.
    bool persistent() const { return db_ != nullptr; }
    // Where a damaged file was moved when opening; empty if it was not.
    const std::string& movedAsidePath() const { return movedAside_; }
    // True when the stored values were read from a file that cannot be written.
    bool readOnly() const { return readOnly_; }

    // For scripts and tests: every following save runs its writes and then, instead of
    // committing, fails as a full disk ("full"), a file that cannot be written
    // ("readonly") or a disk error ("io") would; "" lets saves work again. False (and no
    // change) for another word.
    bool SimulateWriteFailure(const std::string& kind);
    static bool IsWriteFailureKind(const std::string& kind);

  protected:
    bool Commit(bool clearAll, const Changes& changes) override;
    std::string FailureReason() const override;

  private:
    explicit SqlitePrefs(std::string path) : path_(std::move(path)) {}
    void Close();

    std::string path_;
    std::string movedAside_;
    std::string openFailure_;  // why saves fail from the start, for a store that did not open
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    bool failureLogged_ = false;
    bool readOnly_ = false;
    int simulatedFailure_ = 0;
    int lastCode_ = 0;
    int lastErrno_ = 0;
};

}  // namespace zv
