// Saves that fail (a full disk, a file that cannot be written) and stores that can only be
// read: the player's values stay in memory and on disk as they were, the store says why
// saves fail, and every save tries again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/prefs/unsaved_report.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct TempDir : zevora::testing::TempDir {
    TempDir() : zevora::testing::TempDir("zevora-savefail") {}
};

bool HasLine(const zv::LogCapture& log, zv::LogLevel level, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

// Runs `check` in a child process (as an ordinary user when `asNobody`, since root writes
// anything) and gives its exit code: 0 when every check held, else the number of the first
// that failed.
int InChild(bool asNobody, const std::function<int()>& check) {
    pid_t pid = fork();
    if (pid == 0) {
        zv::Log::SetEchoToStderr(false);
        if (asNobody && geteuid() == 0 && setuid(65534) != 0) _exit(100);
        _exit(check());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class PrefsSaveFailure : public ::testing::Test {
  protected:
    PrefsSaveFailure() { zv::Log::SetEchoToStderr(false); }
    ~PrefsSaveFailure() override { zv::Log::SetEchoToStderr(true); }
    std::string Path() const { return dir.path() + "/prefs.db"; }
    TempDir dir;
    zv::LogCapture log;
};

TEST_F(PrefsSaveFailure, AFailingSaveSaysWhyKeepsTheChangesAndTheNextSaveWritesThem) {
    auto p = zv::SqlitePrefs::Open(Path());
    p->SetInt("MONEY_MONEY", 10);
    ASSERT_TRUE(p->Save());
    EXPECT_FALSE(p->saveState().failing);

    ASSERT_TRUE(p->SimulateWriteFailure("full"));
    p->SetInt("MONEY_MONEY", 20);
    p->SetString("KEY_SAVE_CHARACTER", "{\"dataSaveCharacter\":[]}");
    EXPECT_FALSE(p->Save());
    EXPECT_FALSE(p->Save());
    const zv::SaveState state = p->saveState();
    EXPECT_TRUE(state.failing);
    EXPECT_EQ(state.reason, "the disk is full");
    EXPECT_EQ(state.failedSaves, 2);
    EXPECT_EQ(p->UnsavedKeys(), (std::vector<std::string>{"KEY_SAVE_CHARACTER", "MONEY_MONEY"}));
    EXPECT_EQ(p->GetInt("MONEY_MONEY"), 20) << "the game goes on with its values";
    EXPECT_TRUE(HasLine(log, zv::LogLevel::Error, "changes are kept for the next save"));

    // What would be logged at a quit now names every change and its value.
    const auto lines = zv::DescribeUnsaved(*p);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        "PREFS: quitting with 2 changes that could not be saved (the disk is full): KEY_SAVE_CHARACTER, "
        "MONEY_MONEY");
    EXPECT_EQ(lines[1], "PREFS: not saved: KEY_SAVE_CHARACTER = string \"{\"dataSaveCharacter\":[]}\"");
    EXPECT_EQ(lines[2], "PREFS: not saved: MONEY_MONEY = int 20");

    // The file still holds the last save that worked.
    EXPECT_EQ(zv::SqlitePrefs::Open(Path())->GetInt("MONEY_MONEY"), 10);

    EXPECT_FALSE(p->SimulateWriteFailure("sunspots"));
    ASSERT_TRUE(p->SimulateWriteFailure(""));
    log.Clear();
    EXPECT_TRUE(p->Save());
    EXPECT_FALSE(p->saveState().failing);
    EXPECT_TRUE(p->UnsavedKeys().empty());
    EXPECT_TRUE(zv::DescribeUnsaved(*p).empty());
    EXPECT_TRUE(HasLine(log, zv::LogLevel::Message, "saving works again"));
    EXPECT_EQ(zv::SqlitePrefs::Open(Path())->GetInt("MONEY_MONEY"), 20);
}

// A real failure: the process may not write a byte more to any file (RLIMIT_FSIZE 0).
TEST_F(PrefsSaveFailure, AWriteTheSystemRefusesDamagesNothingAndIsRetried) {
    {
        auto p = zv::SqlitePrefs::Open(Path());
        p->SetInt("MONEY_MONEY", 10);
        ASSERT_TRUE(p->Save());
    }
    const std::string path = Path();
    int result = InChild(false, [&] {
        auto p = zv::SqlitePrefs::Open(path);
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 1;
        p->SetInt("MONEY_MONEY", 20);
        for (int i = 0; i < 50; ++i) p->SetString("LOOK_" + std::to_string(i), std::string(300, 'x'));
        if (p->Save()) return 2;
        if (!p->saveState().failing || p->saveState().reason.empty()) return 3;
        if (p->GetInt("MONEY_MONEY") != 20) return 4;
        rlimit any{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &any);
        if (!p->Save()) return 5;
        if (p->saveState().failing) return 6;
        p->SetInt("MONEY_MONEY", 30);
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 7;
        if (p->Save()) return 8;
        _exit(0);  // killed with the last change unsaved
    });
    ASSERT_EQ(result, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    auto again = zv::SqlitePrefs::Open(path);
    EXPECT_EQ(again->GetInt("MONEY_MONEY"), 20) << "the retried save is there, the failed one is not";
    EXPECT_EQ(again->GetString("LOOK_49"), std::string(300, 'x'));
}

// The first start on a disk that takes no more bytes: the store cannot even be made, and
// the strip says what the system said rather than blaming the folder (which is writable).
TEST_F(PrefsSaveFailure, AStoreThatCannotBeMadeSaysWhatTheSystemRefused) {
    const std::string path = Path();
    int result = InChild(false, [&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 1;
        auto p = zv::SqlitePrefs::Open(path);
        if (p->persistent()) return 2;
        if (p->saveState().reason != "the disk reported an error") return 3;
        p->SetInt("MONEY_MONEY", 20);
        if (p->Save()) return 4;
        if (p->saveState().reason != "the disk reported an error") return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

// A store the game saved and quit (no -wal, no -shm left) in a folder that cannot be
// written: SQLite cannot open it read-only without making a -shm file.
TEST_F(PrefsSaveFailure, AReadOnlyStoreWithoutItsShmFileShowsTheStoredProgress) {
    {
        auto p = zv::SqlitePrefs::Open(Path());
        p->SetInt("MONEY_MONEY", 77);
        p->SetString("KEY_SAVE_CHARACTER", "{\"dataSaveCharacter\":[]}");
        ASSERT_TRUE(p->Save());
    }
    ASSERT_FALSE(fs::exists(Path() + "-shm"));
    ASSERT_FALSE(fs::exists(Path() + "-wal"));
    const auto before = fs::last_write_time(Path());
    const auto rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), rx);
    const std::string path = Path();
    int result = InChild(true, [&] {
        zv::LogCapture caught;
        auto p = zv::SqlitePrefs::Open(path);
        if (p->persistent()) return 1;
        if (!p->movedAsidePath().empty()) return 2;
        if (p->GetInt("MONEY_MONEY") != 77) return 3;
        if (p->GetString("KEY_SAVE_CHARACTER") != "{\"dataSaveCharacter\":[]}") return 4;
        if (!p->readOnly()) return 5;
        if (!HasLine(caught, zv::LogLevel::Warning, "read-only; changes will not be kept")) return 6;
        if (!p->saveState().failing || p->saveState().reason != "the save file cannot be written") return 7;
        p->SetInt("MONEY_MONEY", 78);
        if (p->Save()) return 8;
        if (p->GetInt("MONEY_MONEY") != 78) return 9;
        return 0;
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fs::last_write_time(Path()), before);
    EXPECT_FALSE(fs::exists(Path() + "-shm"));
    EXPECT_EQ(zv::SqlitePrefs::Open(Path())->GetInt("MONEY_MONEY"), 77) << "the file is untouched";
}

}  // namespace
