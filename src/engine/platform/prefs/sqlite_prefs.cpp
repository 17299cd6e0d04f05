/*
 * Keeps preference values in a SQLite table and saves the pending changes in one transaction.
 * Opening goes through CheckFile, which inspects an existing file, then OpenFile, which sets up
 * the connection and loads the rows. A damaged store is moved aside and OpenFile runs once more on
 * the freed path; a store that cannot be written is shown read-only if possible, with saves marked
 * as failing. Otherwise Open prepares three statements that Commit reuses between saves, and
 * Commit records the codes that FailureReason later puts into words. A null db_ is the shared sign
 * that nothing can be saved.
 */
#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log/log.h"
#include "platform/prefs/save_failure_reason.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

enum class OpenResult { Ok, Corrupt, Unwritable };

bool IsCorruptCode(int rc) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Runs one statement to its end; the first text column of the first row goes to `first`.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool gotRow = false;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        // Later rows are stepped through but not kept, so a long integrity report yields its first
        // row. With no rows, first is left as the caller set it.
        if (first && !gotRow) {
            const unsigned char* text = sqlite3_column_text(st.s, 0);
            *first = text ? reinterpret_cast<const char*>(text) : "";
        }
        gotRow = true;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg.empty() ? sqlite3_errstr(rc) : msg;
}

// Reads every row; rows that do not hold a value of their type are skipped and named.
int LoadRows(sqlite3* db, const std::string& path, std::map<std::string, PrefValue>& out) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(st.s, 0);
        if (!keyText) continue;
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
        int type = sqlite3_column_int(st.s, 1);
        // Read before the value itself, since a converting column call would make the storage
        // class undefined.
        int storage = sqlite3_column_type(st.s, 2);
        bool ok = false;
        if (type == SqlitePrefs::kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st.s, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out[key] = static_cast<int32_t>(v);
                ok = true;
            }
        } else if (type == SqlitePrefs::kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps NaN as NULL.
            out[key] = std::numeric_limits<float>::quiet_NaN();
            ok = true;
        } else if (type == SqlitePrefs::kTypeFloat &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(st.s, 2);
            // Infinity converts cleanly, but a finite double beyond the float range, such as
            // 1e300, would make the cast undefined.
            if (std::isinf(v) || std::fabs(v) <= FLT_MAX) {
                out[key] = static_cast<float>(v);
                ok = true;
            }
        } else if (type == SqlitePrefs::kTypeString && storage == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(st.s, 2);
            out[key] = std::string(reinterpret_cast<const char*>(text),
                                   static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
            ok = true;
        }
        // The row itself stays in the table until its key is written or deleted, or everything is
        // cleared.
        if (!ok)
            Log::Warning("PREFS: unreadable value for key \"" + key + "\" in " + path +
                         "; it reads as missing");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Looks at an existing file without changing it: a read-write connection would replay
// or delete the log files of a damaged store, and those are kept with it.
OpenResult CheckFile(const std::string& path, std::string& why) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || size == 0) return OpenResult::Ok;
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    if (!in.read(header, sizeof header)) {
        if (in.bad()) return OpenResult::Ok;  // unreadable: the read-write open will say why
        why = "file is too short to be a database";
        return OpenResult::Corrupt;
    }
    if (std::memcmp(header, "SQLite format 3", 16) != 0) {
        why = "file is not a database";
        return OpenResult::Corrupt;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return OpenResult::Ok;
    }
    OpenResult result = OpenResult::Ok;
    std::string text;
    int rc = Run(db, "PRAGMA integrity_check", &text);
    // Only corruption codes and a report other than ok count as damage here. A lock or I/O error
    // leaves the result Ok, so a good file is not moved aside for a passing problem.
    if (IsCorruptCode(rc)) {
        why = Describe(db, rc);
        result = OpenResult::Corrupt;
    } else if (rc == SQLITE_OK && text != "ok") {
        why = "integrity check: " + text;
        result = OpenResult::Corrupt;
    } else if (rc == SQLITE_OK) {
        std::string hasTable;
        rc = Run(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &hasTable);
        // LIMIT 0 reads no rows but still compiles the column names, so a prefs table lacking one
        // of them is caught. A database without the table passes, and OpenFile creates it.
        if (rc == SQLITE_OK && hasTable != "0" &&
            Run(db, "SELECT key, type, value FROM prefs LIMIT 0") != SQLITE_OK) {
            why = "its prefs table is not ours";
            result = OpenResult::Corrupt;
        }
    }
    sqlite3_close_v2(db);
    return result;
}

// What stopped a store from opening, for the player's words on the failing-save strip.
struct OpenError {
    // Neither field is set when OpenFile stops at its read-only or journal mode test; at 0 they
    // give the default wording in OpenFailureReason.
    int code = 0;
    int systemErrno = 0;
};

// On Ok the connection passes to the caller through out; otherwise it is closed here and out is
// not touched. After a failure values may hold some rows, which Open clears.
OpenResult OpenFile(const std::string& path, sqlite3** out, std::map<std::string, PrefValue>& values,
                    std::string& why, OpenError& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult result, int code) {
        // The message and errno belong to the connection, so both are read before it is closed.
        why = Describe(db, code);
        error = {code, db ? sqlite3_system_errno(db) : 0};
        sqlite3_close_v2(db);
        return result;
    };
    auto classify = [&](int code) {
        return fail(IsCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Unwritable, code);
    };
    // A failed open never counts as damage here; corruption shows up when the statements below
    // first read the file.
    if (rc != SQLITE_OK) return fail(OpenResult::Unwritable, rc);
    sqlite3_busy_timeout(db, 2000);

    // SQLite quietly falls back to read-only when the system refuses write access, so a successful
    // open is not enough.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        why = "the file is read-only";
        return OpenResult::Unwritable;
    }
    std::string mode;
    rc = Run(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return classify(rc);
    if (mode != "wal") {
        sqlite3_close_v2(db);
        why = "cannot use a write-ahead log (journal mode " + mode + ")";
        return OpenResult::Unwritable;
    }
    // FULL: a Save() that returned true survives a power cut too, not only a kill.
    rc = Run(db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return classify(rc);
    // The value column has no declared type, so SQLite keeps each value's own storage class, which
    // LoadRows checks against type.
    rc = Run(db,
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return classify(rc);
    rc = LoadRows(db, path, values);
    if (rc != SQLITE_OK) return classify(rc);
    *out = db;
    return OpenResult::Ok;
}

// file: URI of a path, for the URI parameters below.
std::string FileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    // unsigned char keeps bytes above 127 valid for isalnum and for the table index. Escaping
    // stops a ? or # in the path from starting the URI's query or fragment; a space, 0x20, becomes
    // %20.
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool LoadReadOnly(const std::string& uri, int flags, const std::string& path,
                  std::map<std::string, PrefValue>& values) {
    sqlite3* ro = nullptr;
    bool ok = sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | flags, nullptr) == SQLITE_OK &&
              LoadRows(ro, path, values) == SQLITE_OK;
    sqlite3_close_v2(ro);
    if (!ok) values.clear();
    return ok;
}

std::string StampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the file and its log companions aside under one free name; returns that name.
std::string MoveAside(const std::string& path, std::string& why) {
    std::string base = path + ".corrupt-" + StampNow();
    std::string target = base;
    // One name must be free for all three, because SQLite finds a log by the database name plus
    // its suffix. A taken base gives base-2, then base-3.
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        why = ec.message();
        return "";
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        // A log left behind could be replayed into the fresh file.
        if (ec) {
            // Returning empty although the main file has moved keeps Open from creating a new
            // database beside the old log.
            why = "cannot move " + path + suffix + ": " + ec.message();
            return "";
        }
    }
    return target;
}

// A store that could not be opened at all: the folder is the likely cause unless the
// system or SQLite said something more precise (a disk that is full at the first start).
std::string OpenFailureReason(const OpenError& error) {
    // A system errno is more precise than SQLite's code, so it is asked first; 0 gives no reason
    // and falls through.
    if (auto reason = SaveFailureReasonForErrno(error.systemErrno)) return *reason;
    switch (error.code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "the disk reported an error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the save file";
        default:
            return "the save folder cannot be written";
    }
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(path));
    std::map<std::string, PrefValue> values;
    std::string why;
    OpenError error;
    OpenResult result = CheckFile(path, why);
    if (result == OpenResult::Ok) result = OpenFile(path, &prefs->db_, values, why, error);

    if (result == OpenResult::Corrupt) {
        std::string reason = why;
        std::string moved = MoveAside(path, why);
        if (moved.empty()) {
            Log::Error("PREFS: store file " + path + " is damaged (" + reason +
                       ") and could not be moved aside (" + why +
                       "); progress will not be saved this session");
            result = OpenResult::Unwritable;
            // The loss is already logged, and an empty why skips the second error below.
            why.clear();
        } else {
            Log::Error("PREFS: store file " + path + " is damaged (" + reason + "); moved it to " + moved +
                       " and started a fresh store");
            prefs->movedAside_ = moved;
            values.clear();
            result = OpenFile(path, &prefs->db_, values, why, error);
            // One retry only: a fresh file that also reads as corrupt is treated as unwritable
            // instead of being moved again.
            if (result == OpenResult::Corrupt) result = OpenResult::Unwritable;
        }
    }

    if (result == OpenResult::Unwritable) {
        if (!why.empty())
            Log::Error("PREFS: cannot write the store at " + path + " (" + why +
                       "); progress will not be saved this session");
        // Still show the player what the file holds, if it can be read at all. A WAL store
        // whose -shm file is missing in a folder that cannot be written does not open
        // read-only (SQLite would have to create the -shm); as an immutable file it does.
        values.clear();
        bool read = false;
        if (Exists(path)) {
            read = LoadReadOnly(path, 0, path, values);
            if (!read) {
                // The immutable parameter makes SQLite skip locking and ignore the log, so saves
                // still in the -wal file do not show; the warning below tells of them.
                read = LoadReadOnly(FileUri(path) + "?immutable=1", SQLITE_OPEN_URI, path, values);
                std::error_code ec;
                // For a missing log file_size returns a huge value and sets ec, so ec must be
                // tested after the call.
                if (read && fs::file_size(path + "-wal", ec) > 0 && !ec)
                    Log::Warning("PREFS: the store at " + path +
                                 " has a log of recent saves that cannot be read without writing; "
                                 "showing the progress saved before them");
            }
        }
        if (read) {
            prefs->readOnly_ = true;
            Log::Warning("PREFS: showing the progress stored at " + path +
                         " read-only; changes will not be kept");
        }
        prefs->ResetStored(std::move(values));
        prefs->openFailure_ = read ? "the save file cannot be written" : OpenFailureReason(error);
        prefs->MarkSavesFailing(prefs->openFailure_);
        return prefs;
    }

    sqlite3* db = prefs->db_;
    // The parameters are 1 key, 2 type and 3 value, the indexes Commit and BindValue use. An
    // existing key has both type and value replaced, so a key can change its type.
    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (sqlite3_prepare_v3(db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &prefs->upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &prefs->delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &prefs->clear_, nullptr) !=
            SQLITE_OK) {
        Log::Error("PREFS: cannot prepare the store at " + path + " (" + Describe(db, SQLITE_ERROR) +
                   "); progress will not be saved this session");
        // Closing leaves db_ null, so Commit refuses to save, while the values already read are
        // still served for this session.
        prefs->Close();
    }
    prefs->ResetStored(std::move(values));
    return prefs;
}

SqlitePrefs::~SqlitePrefs() {
    Close();
}

void SqlitePrefs::Close() {
    // Statements go before their connection. The pointers are then nulled, so a second Close, as
    // when the destructor follows a failed prepare, does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(clear_);
    upsert_ = delete_ = clear_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {

int StepOnce(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    // The reset makes the statement usable for the next key, and clearing drops the pointers into
    // the caller's strings. The result is taken from the step alone.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindValue(sqlite3_stmt* st, const PrefValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(st, 2, SqlitePrefs::kTypeInt);
        return sqlite3_bind_int(st, 3, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(st, 2, SqlitePrefs::kTypeFloat);
        // A double holds every float exactly, so LoadRows gets the same number back; NaN goes in
        // as NULL.
        return sqlite3_bind_double(st, 3, static_cast<double>(*f));
    }
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(st, 2, SqlitePrefs::kTypeString);
    // SQLITE_STATIC makes no copy, so the string must live until StepOnce is done; the changes map
    // in Commit outlives it.
    return sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

bool SqlitePrefs::Commit(bool clearAll, const Changes& changes) {
    if (!db_) {
        if (!failureLogged_)
            Log::Error("PREFS: nothing saved: the store at " + path_ + " lives in memory only this session");
        failureLogged_ = true;
        return false;
    }
    if (!clearAll && changes.empty()) return true;

    lastErrno_ = 0;
    // IMMEDIATE takes the write lock now, so another program's lock shows up before any row is
    // changed.
    int rc = Run(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll) rc = StepOnce(clear_);
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? upsert_ : delete_;
        rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && value) rc = BindValue(st, *value);
        rc = rc == SQLITE_OK ? StepOnce(st) : rc;
        // After a failed bind StepOnce has not run, so the statement is cleaned here for the next
        // save.
        if (rc != SQLITE_OK) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    // Injected after the real statements and before COMMIT, so the rollback below runs too.
    if (rc == SQLITE_OK && simulatedFailure_ != 0) rc = simulatedFailure_;
    if (rc == SQLITE_OK) rc = Run(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        lastCode_ = rc;
        // errno and the message are read before ROLLBACK, which could overwrite them on the
        // connection.
        lastErrno_ = rc == simulatedFailure_ ? 0 : sqlite3_system_errno(db_);
        std::string why = rc == simulatedFailure_ ? sqlite3_errstr(rc) : Describe(db_, rc);
        // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing;
        // autocommit is then on and ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
        // One line per run of failures: the game saves often and a full disk stays full.
        if (!failureLogged_)
            Log::Error("PREFS: save failed at " + path_ + " (" + why +
                       "); changes are kept for the next save");
        failureLogged_ = true;
        return false;
    }
    if (failureLogged_)
        Log::Message("PREFS: saving works again at " + path_ + "; the kept changes are saved");
    failureLogged_ = false;
    return true;
}

namespace {
// 0 means no failure, as for empty text, and -1 an unknown word; callers rely on real codes being
// positive.
int FailureCode(const std::string& kind) {
    if (kind == "full") return SQLITE_FULL;
    if (kind == "readonly") return SQLITE_READONLY;
    if (kind == "io") return SQLITE_IOERR;
    return kind.empty() ? 0 : -1;
}
}  // namespace

bool SqlitePrefs::IsWriteFailureKind(const std::string& kind) {
    return FailureCode(kind) >= 0;
}

bool SqlitePrefs::SimulateWriteFailure(const std::string& kind) {
    int code = FailureCode(kind);
    if (code < 0) return false;
    simulatedFailure_ = code;
    return true;
}

std::string SqlitePrefs::FailureReason() const {
    if (!db_) return openFailure_.empty() ? "the save folder cannot be written" : openFailure_;
    // lastErrno_ is 0 after a simulated failure, so the code alone picks the words then.
    if (auto reason = SaveFailureReasonForErrno(lastErrno_)) return *reason;
    switch (lastCode_ & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "the save file cannot be written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the save file";
        case SQLITE_IOERR:
            return "the disk reported an error";
        default:
            return std::string("the save file cannot be written (") + sqlite3_errstr(lastCode_) + ")";
    }
}

}  // namespace zv
