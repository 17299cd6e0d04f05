/*
 * Runs the same expectations against an in-memory preference store and an SQLite one, then checks
 * what is particular to each. The shared tests reach a store through a small factory that hands it
 * out and can restart it; values go in through the setters, are committed by Save and are read
 * back after the restart. The later tests work on the database file itself: its layout, garbled
 * rows and places that cannot be written. Log lines are captured there, because some failures are
 * told to the player only through a fallback and a message.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct TempDir : zevora::testing::TempDir {
    TempDir() : zevora::testing::TempDir("zevora-prefs") {}
};

// One store under test plus a way to close and reopen it (what a restart does).
struct MemoryFactory {
    // A restart keeps this same object, so saved values have to live inside it, apart from the
    // pending ones.
    std::unique_ptr<zv::MemoryPrefs> store = std::make_unique<zv::MemoryPrefs>();
    zv::IPrefs& Get() { return *store; }
    void Restart() { store->SimulateKill(); }
};

struct SqliteFactory {
    // Declared before the store because the store's initializer uses its path. Destruction runs in
    // reverse, so the database is closed before the directory object goes.
    TempDir dir;
    std::unique_ptr<zv::SqlitePrefs> store = zv::SqlitePrefs::Open(dir.path() + "/prefs.db");
    zv::IPrefs& Get() { return *store; }
    void Restart() {
        // Closing first matters: a plain assignment would open the new store while the old one
        // still held the file.
        store.reset();
        store = zv::SqlitePrefs::Open(dir.path() + "/prefs.db");
    }
};

template <typename F>
class PrefsStore : public ::testing::Test {
  protected:
    PrefsStore() { zv::Log::SetEchoToStderr(false); }
    ~PrefsStore() override { zv::Log::SetEchoToStderr(true); }
    // Fetch this again after a restart. The SQLite factory replaces its store, which leaves
    // earlier references dangling.
    zv::IPrefs& prefs() { return f.Get(); }
    F f;
};

bool HasLine(const zv::LogCapture& log, zv::LogLevel level, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

using Stores = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(PrefsStore, Stores);

TYPED_TEST(PrefsStore, ReadsSeePendingWritesAndTypesDoNotMix) {
    auto& p = this->prefs();
    EXPECT_EQ(p.GetInt("MONEY_MONEY", 7), 7);
    // Reading with a default must not create the key.
    EXPECT_FALSE(p.HasKey("MONEY_MONEY"));
    p.SetInt("MONEY_MONEY", 120);
    p.SetFloat("MUSIC", -12.5f);
    p.SetString("KEY_SAVE_CHARACTER", "{\"dataSaveCharacter\":[]}");
    EXPECT_EQ(p.GetInt("MONEY_MONEY"), 120);
    EXPECT_EQ(p.GetFloat("MUSIC"), -12.5f);
    EXPECT_EQ(p.GetString("KEY_SAVE_CHARACTER"), "{\"dataSaveCharacter\":[]}");
    EXPECT_TRUE(p.HasKey("MUSIC"));

    // Read with another type: the default, even though the key exists.
    EXPECT_EQ(p.GetFloat("MONEY_MONEY", 3.f), 3.f);
    EXPECT_EQ(p.GetString("MONEY_MONEY", "d"), "d");
    EXPECT_EQ(p.GetInt("MUSIC", 9), 9);
    EXPECT_EQ(p.GetInt("KEY_SAVE_CHARACTER", -1), -1);

    // Writing another type replaces the value and its type.
    p.SetString("MONEY_MONEY", "x");
    EXPECT_EQ(p.GetInt("MONEY_MONEY", 5), 5);
    EXPECT_EQ(p.GetString("MONEY_MONEY"), "x");
}

TYPED_TEST(PrefsStore, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    auto& p = this->prefs();
    p.SetInt("TIME_MAKE_UP_DONE", 4);
    p.SetFloat("SOUND", 0.1f);
    p.SetString("SAVE_TIME_PLAY_LAST_ORLUS", "-8584567890123456789");
    p.SetInt("GONE", 1);
    ASSERT_TRUE(p.Save());
    // The key is already stored, so the second save has to remove it from the store, not just drop
    // a pending write.
    p.DeleteKey("GONE");
    ASSERT_TRUE(p.Save());
    // An overwrite, a new key and a deletion are left unsaved; the restart must undo all three.
    p.SetInt("TIME_MAKE_UP_DONE", 5);
    p.SetInt("NEVER_SAVED", 1);
    p.DeleteKey("SOUND");

    this->f.Restart();
    auto& q = this->prefs();
    EXPECT_EQ(q.GetInt("TIME_MAKE_UP_DONE"), 4);
    EXPECT_EQ(q.GetFloat("SOUND"), 0.1f);
    EXPECT_EQ(q.GetString("SAVE_TIME_PLAY_LAST_ORLUS"), "-8584567890123456789");
    EXPECT_FALSE(q.HasKey("GONE"));
    EXPECT_FALSE(q.HasKey("NEVER_SAVED"));
    // Left are TIME_MAKE_UP_DONE, SOUND and SAVE_TIME_PLAY_LAST_ORLUS.
    EXPECT_EQ(q.Snapshot().size(), 3u);
}

TYPED_TEST(PrefsStore, DeleteAllThenWritesKeepsOnlyTheNewKeys) {
    auto& p = this->prefs();
    p.SetInt("A", 1);
    p.SetInt("B", 2);
    ASSERT_TRUE(p.Save());
    // The clearing is still pending when C is set, so the save must apply it before the new value;
    // the other order would lose C as well.
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("A"));
    p.SetInt("C", 3);
    p.DeleteKey("B");  // already gone: harmless
    ASSERT_TRUE(p.Save());
    this->f.Restart();
    auto snap = this->prefs().Snapshot();
    ASSERT_EQ(snap.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(snap.at("C")), 3);
}

TYPED_TEST(PrefsStore, ValuesComeBackExactly) {
    auto& p = this->prefs();
    const float floats[] = {0.1f,     0.3f,    -0.0f,  FLT_MAX,
                            -FLT_MAX, FLT_MIN, 1e-45f, std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(floats); ++i) p.SetFloat("f" + std::to_string(i), floats[i]);
    // Kept out of the array because it is checked only for being NaN, not bit by bit.
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    p.SetInt("min", std::numeric_limits<int32_t>::min());
    p.SetInt("max", std::numeric_limits<int32_t>::max());
    // The explicit length carries the text past its embedded NUL: without it the string would stop
    // after 14 bytes instead of 20.
    const std::string odd = std::string("quote ' \" nul \0 end ", 20) + "\xE5\x9C\xA3\xE8\xAF\x9E";
    p.SetString("odd", odd);
    // Comes back only if keys reach the database as data and not as part of the statement.
    p.SetString("'); DROP TABLE prefs; --", "still a key");
    p.SetString("", "empty key");
    ASSERT_TRUE(p.Save());

    this->f.Restart();
    auto& q = this->prefs();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 42 is not among the stored values, so a lost key shows up as a mismatch.
        float back = q.GetFloat("f" + std::to_string(i), 42.f);
        // Compares bits because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << i;
    }
    EXPECT_TRUE(std::isnan(q.GetFloat("nan")));
    EXPECT_EQ(q.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(q.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(q.GetString("odd"), odd);
    EXPECT_EQ(q.GetString("'); DROP TABLE prefs; --"), "still a key");
    EXPECT_EQ(q.GetString(""), "empty key");
}

TEST(MemoryPrefs, FailedSaveKeepsChangesForTheNextSave) {
    zv::LogCapture log;
    zv::Log::SetEchoToStderr(false);
    zv::MemoryPrefs p;
    p.SetInt("A", 1);
    p.SetSaveFails(true);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.Saved().empty());
    EXPECT_TRUE(p.HasUnsavedChanges());
    p.SetSaveFails(false);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(std::get<int32_t>(p.Saved().at("A")), 1);
    // The failed attempt is not counted, only the one that worked.
    EXPECT_EQ(p.saveCount(), 1);
    zv::Log::SetEchoToStderr(true);
}

class SqlitePrefsFile : public ::testing::Test {
  protected:
    SqlitePrefsFile() { zv::Log::SetEchoToStderr(false); }
    ~SqlitePrefsFile() override { zv::Log::SetEchoToStderr(true); }
    std::string Path() const { return dir.path() + "/prefs.db"; }
    // Uses its own connection, so tests can plant content the setters would not produce.
    // sqlite3_open creates the file if it is absent. A failed ASSERT here leaves only this helper,
    // not the calling test.
    void Exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    TempDir dir;
    zv::LogCapture log;
};

TEST_F(SqlitePrefsFile, FileIsWalWithOneTypedTable) {
    auto p = zv::SqlitePrefs::Open(Path());
    ASSERT_TRUE(p->persistent());
    p->SetInt("i", 3);
    p->SetFloat("f", 0.1f);
    p->SetString("s", "t");
    ASSERT_TRUE(p->Save());

    sqlite3* db = nullptr;
    // The store is still open, so this second connection also shows that saved rows are visible to
    // other readers.
    ASSERT_EQ(sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // WAL mode is recorded in the database file, which is why another connection reports it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key", -1,
                                 &st, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "," +
                       std::to_string(sqlite3_column_int(st, 1)) + "," +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (rows.back()[0] == 'f') {
            // 0.1f widened to double is about 0.10000000149, so a value written as decimal 0.1
            // would not match.
            EXPECT_EQ(sqlite3_column_double(st, 3), static_cast<double>(0.1f));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"f,1,real", "i,0,integer", "s,2,text"}));
}

TEST_F(SqlitePrefsFile, GarbledRowsReadAsMissingWithALogLine) {
    // Opening and closing at once leaves an empty table for the rows below.
    zv::SqlitePrefs::Open(Path()).reset();
    // Each bad row breaks one rule: 4294967296 is 2^32 and does not fit an int32, text sits under
    // the int tag, 9 is no known tag, 1e300 is beyond FLT_MAX, and a blob sits under the string
    // tag. The row 'fine' shows that good neighbours still load.
    Exec(
        "INSERT INTO prefs VALUES('big', 0, 4294967296), ('wrongtype', 0, 'text'), ('kind', 9, 1),"
        "('huge', 1, 1e300), ('blob', 2, x'00'), ('fine', 0, 5)");
    auto p = zv::SqlitePrefs::Open(Path());
    ASSERT_TRUE(p->persistent());
    EXPECT_EQ(p->GetInt("fine"), 5);
    for (const char* key : {"big", "wrongtype", "kind", "huge", "blob"}) {
        EXPECT_FALSE(p->HasKey(key)) << key;
        EXPECT_TRUE(HasLine(log, zv::LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
    // The game can write over a garbled key.
    p->SetInt("big", 1);
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(zv::SqlitePrefs::Open(Path())->GetInt("big"), 1);
}

TEST_F(SqlitePrefsFile, UnwritablePlaceFallsBackToMemoryAndSaveSaysSo) {
    // A regular file where the directory should be: no one can create the store there.
    std::ofstream(dir.path() + "/file") << "x";
    // Unlike permission bits, this stops root too, so no child process is needed.
    std::string path = dir.path() + "/file/prefs.db";
    auto p = zv::SqlitePrefs::Open(path);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->persistent());
    EXPECT_TRUE(HasLine(log, zv::LogLevel::Error, path));
    p->SetInt("MONEY_MONEY", 10);
    EXPECT_EQ(p->GetInt("MONEY_MONEY"), 10);
    // Drops the lines from opening, so the count below covers just the two saves.
    log.Clear();
    EXPECT_FALSE(p->Save());
    EXPECT_FALSE(p->Save());
    EXPECT_EQ(log.entries().size(), 1u) << "one line, not one per save";
}

// Opens a store it may read but not write; 0 when it behaves, else the failed check.
int OpenReadOnlyStore(const std::string& path) {
    zv::Log::SetEchoToStderr(false);
    zv::LogCapture log;
    auto p = zv::SqlitePrefs::Open(path);
    if (p->persistent()) return 1;
    if (!p->movedAsidePath().empty()) return 2;  // readable is not damaged
    if (!HasLine(log, zv::LogLevel::Error, path)) return 3;
    if (p->GetInt("MONEY_MONEY") != 77) return 4;
    p->SetInt("MONEY_MONEY", 78);
    if (p->Save()) return 5;
    return 0;
}

TEST_F(SqlitePrefsFile, StoreThatCannotBeWrittenStillShowsItsValues) {
    // Built without the store, so the file is not in WAL mode and can be read without a -shm file
    // beside it.
    Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('MONEY_MONEY', 0, 77);");
    // Other users need read and enter rights on the directory, or the child could not reach the
    // file after giving up root.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int result = -1;
    if (geteuid() == 0) {
        // Root writes anything: check as an ordinary user in a child process.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // _exit skips the destructors, so the child does not run the fixture's cleanup on the
        // parent's directory. Code 10 means the user switch failed and stays clear of the check
        // numbers 1 to 5.
        if (pid == 0) _exit(setuid(65534) != 0 ? 10 : OpenReadOnlyStore(Path()));
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        result = WEXITSTATUS(status);
    } else {
        result = OpenReadOnlyStore(Path());
    }
    // Write permission returns before the last open, which then runs on an ordinary store.
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(zv::SqlitePrefs::Open(Path())->GetInt("MONEY_MONEY"), 77) << "the file is untouched";
}

}  // namespace
