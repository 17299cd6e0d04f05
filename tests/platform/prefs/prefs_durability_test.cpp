/*
 * Checks that the SQLite preference store survives sudden death and damaged files. For the first,
 * a forked writer saves without pause and reports each finished save through a pipe, until the
 * parent kills it and compares the file with the last report. The file is inspected through SQLite
 * directly, so a fault in the store cannot hide itself. For the second, files are damaged in
 * several ways and opened; the store must keep the old bytes under another name and work again
 * from empty.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct TempDir : zevora::testing::TempDir {
    TempDir() : zevora::testing::TempDir("zevora-durable") {}
};

// Saves a counter and a few values derived from it, over and over, reporting each
// counter once Save() has returned true. Never returns.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    zv::Log::SetEchoToStderr(false);
    auto prefs = zv::SqlitePrefs::Open(path);
    // Each failure has its own exit code, which the parent shows in its status message. _exit
    // skips the cleanup of the test process that fork copied.
    if (!prefs->persistent()) _exit(3);
    // Continues from the number in the file, so the counter keeps growing from one killed writer
    // to the next.
    int32_t c = prefs->GetInt("COUNTER");
    for (;;) {
        // All values come from c, so a mix of two saves is visible. For c = 6 the file must hold
        // -6, 3.0 and "saved-6", and no EVERY_THIRD.
        ++c;
        prefs->SetInt("COUNTER", c);
        prefs->SetInt("NEG", -c);
        prefs->SetFloat("HALF", static_cast<float>(c) * 0.5f);
        prefs->SetString("TEXT", "saved-" + std::to_string(c));
        if (c % 3 == 0)
            prefs->DeleteKey("EVERY_THIRD");
        else
            prefs->SetInt("EVERY_THIRD", c);
        if (!prefs->Save()) _exit(4);
        // Reporting only after Save has returned means a reported number must be in the file. Such
        // a small pipe write is atomic, so the parent never gets part of a number.
        if (write(reportFd, &c, sizeof c) != sizeof c) _exit(5);
    }
}

// The value column is read in three forms at once; type tells which of them is meant.
struct Row {
    int type;
    sqlite3_int64 i;
    double d;
    std::string s;
};

// What the file holds, read with SQLite alone and without writing to it.
struct FileState {
    std::string integrity;
    bool hasTable = false;
    std::map<std::string, Row> rows;
};

// Returns nothing if the file cannot be opened, the check gives no row, or reading the rows ends
// in an error. A missing table is not an error: hasTable stays false and rows is empty.
std::optional<FileState> ReadFile(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, so it has to be closed here as
        // well.
        sqlite3_close(db);
        return std::nullopt;
    }
    FileState state;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW;
    if (ok) state.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    // A writer killed while creating the file may leave it without the table yet.
    state.hasTable =
        ok && sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) == SQLITE_OK;
    // Starting at SQLITE_DONE lets a file without the table skip the loop and still count as read.
    int rc = SQLITE_DONE;
    while (state.hasTable && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row r{sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_double(st, 2), ""};
        // The text is copied because SQLite's pointer is valid only until the next step. A NULL
        // value gives a null pointer and leaves s empty.
        if (const unsigned char* t = sqlite3_column_text(st, 2)) r.s = reinterpret_cast<const char*>(t);
        state.rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = r;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok || rc != SQLITE_DONE) return std::nullopt;
    return state;
}

TEST(PrefsDurability, KilledWriterNeverLosesOrTearsASave) {
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    std::mt19937 rng(0x5EED);
    std::uniform_int_distribution<int> delayMs(1, 40);
    int32_t lastReported = 0;
    int killsAfterSaves = 0;

    for (int kill = 0; kill < 40; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        // The parent must give up its write end; otherwise the pipe would never report its end
        // after the writer has died.
        close(fds[1]);

        // Collect reports until the kill moment, then whatever was already in the pipe.
        std::string buffer;
        // True means bytes were added; a timeout, the end of the pipe and an error all return
        // false.
        auto readSome = [&](int timeoutMs) {
            pollfd pfd{fds[0], POLLIN, 0};
            if (poll(&pfd, 1, timeoutMs) <= 0) return false;
            char chunk[4096];
            ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        };
        // Half the kills count from the first save (so a loaded machine still kills among
        // saves), half from the start (so some land while the store is being opened).
        if (kill % 2 == 0) {
            // The time limit keeps a writer that never saves from hanging the test.
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (buffer.size() < sizeof(int32_t) && std::chrono::steady_clock::now() < giveUp)
                readSome(100);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
        for (auto now = std::chrono::steady_clock::now(); now < deadline;
             now = std::chrono::steady_clock::now()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            // The division into milliseconds rounds down, so the extra one avoids polling with a
            // timeout of zero during the last fraction.
            readSome(static_cast<int>(left) + 1);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        // Once waitpid has returned nothing more can be written, so emptying the pipe now gives
        // the complete list of reports.
        while (readSome(0)) {
        }
        close(fds[0]);
        ASSERT_EQ(buffer.size() % sizeof(int32_t), 0u);
        if (!buffer.empty()) {
            // Only the newest report matters. If this writer reported nothing, the number from the
            // previous round stays in force.
            std::memcpy(&lastReported, buffer.data() + buffer.size() - sizeof(int32_t), sizeof(int32_t));
            ++killsAfterSaves;
        }

        if (!fs::exists(path)) {
            // A kill can come before the file is even created, which is fine only as long as no
            // save is known.
            ASSERT_EQ(lastReported, 0) << "kill " << kill << ": the file is gone";
            continue;
        }
        auto state = ReadFile(path);
        ASSERT_TRUE(state) << "kill " << kill << ": file unreadable";
        ASSERT_EQ(state->integrity, "ok") << "kill " << kill;
        auto& rows = state->rows;
        if (!state->hasTable || !rows.count("COUNTER")) {
            ASSERT_EQ(lastReported, 0) << "kill " << kill << ": a reported save is gone";
            ASSERT_TRUE(rows.empty());
            continue;
        }
        const int64_t c = rows["COUNTER"].i;
        // The writer may have committed one more save than it managed to report.
        ASSERT_GE(c, lastReported) << "kill " << kill;
        // With 41 as the last known save the file may hold 41 or 42. A 40 would be a lost save,
        // and 43 cannot occur because 42 is reported before the next save begins.
        ASSERT_LE(c, lastReported + 1) << "kill " << kill;
        // Everything in the file belongs to that one save.
        EXPECT_EQ(rows["NEG"].i, -c);
        EXPECT_EQ(rows["HALF"].type, zv::SqlitePrefs::kTypeFloat);
        // Repeats the writer's float arithmetic before widening, so both sides round alike.
        EXPECT_EQ(rows["HALF"].d, static_cast<double>(static_cast<float>(c) * 0.5f));
        EXPECT_EQ(rows["TEXT"].s, "saved-" + std::to_string(c));
        EXPECT_EQ(rows.count("EVERY_THIRD"), c % 3 == 0 ? 0u : 1u);
        if (c % 3 != 0) {
            EXPECT_EQ(rows["EVERY_THIRD"].i, c);
        }
        // A save that was committed but not reported is now known. Without this step the next
        // round could find the file two ahead of the last report and fail wrongly.
        lastReported = static_cast<int32_t>(c);
    }
    // The kills must have landed among saves, not only while opening.
    EXPECT_GE(killsAfterSaves, 20);
    // The store the game opens next agrees with the file.
    zv::Log::SetEchoToStderr(false);
    EXPECT_EQ(zv::SqlitePrefs::Open(path)->GetInt("COUNTER"), lastReported);
    zv::Log::SetEchoToStderr(true);
}

// ---------------------------------------------------------------- damaged files

std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A valid store of several pages, fully checkpointed into the main file.
void MakeBigStore(const std::string& path) {
    auto p = zv::SqlitePrefs::Open(path);
    // 300 values of 200 characters are about 60000 bytes, enough to fill many pages.
    for (int i = 0; i < 300; ++i) p->SetString("KEY_" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(p->Save());
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

// gtest names the case by its text instead of printing its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

const DamageCase kDamage[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::string junk(5000, '\0');
         std::mt19937 rng(7);
         for (char& c : junk) c = static_cast<char>(rng());
         WriteBytes(path, junk);
         // A companion log is planted too, so the test also covers moving it along with the main
         // file.
         WriteBytes(path + "-wal", "not a log either");
     }},
    {"truncated",
     [](const std::string& path) {
         MakeBigStore(path);
         // The header survives, but pages it refers to are missing.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"damaged page",
     [](const std::string& path) {
         MakeBigStore(path);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 4096u * 4);
         // Overwrites 3000 bytes from offset 8192 and leaves the file header alone, so the file
         // still looks like a database at first sight.
         for (size_t i = 4096 * 2; i < 4096 * 2 + 3000; ++i) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(path, bytes);
     }},
    {"another program's table",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // The database itself is sound; only the columns differ from the key, type and value the
         // store uses, so an integrity check alone would not notice.
         sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

class PrefsDamagedFile : public ::testing::TestWithParam<DamageCase> {
  protected:
    PrefsDamagedFile() { zv::Log::SetEchoToStderr(false); }
    ~PrefsDamagedFile() override { zv::Log::SetEchoToStderr(true); }
};

TEST_P(PrefsDamagedFile, IsMovedAsideAndAFreshStoreWorks) {
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    GetParam().damage(path);
    // Must be read before Open, which moves this file away and puts a new one in its place.
    const std::string damaged = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string walBytes = hadWal ? ReadBytes(path + "-wal") : "";

    zv::LogCapture log;
    auto prefs = zv::SqlitePrefs::Open(path);
    ASSERT_TRUE(prefs->persistent());
    const std::string moved = prefs->movedAsidePath();
    // Characters of the path that mean something in a regex get a backslash first, so a dot in the
    // folder name matches only a dot. The added part is a stamp of eight and six digits.
    EXPECT_TRUE(std::regex_match(
        moved, std::regex(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                          R"(\.corrupt-\d{8}-\d{6})")))
        << moved;
    EXPECT_TRUE(ReadBytes(moved) == damaged) << "the damaged file is kept as it was";
    if (hadWal) {
        EXPECT_TRUE(ReadBytes(moved + "-wal") == walBytes);
    }
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, zv::LogLevel::Error);
    EXPECT_NE(log.entries()[0].text.find(path + " "), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(moved), std::string::npos);

    EXPECT_TRUE(prefs->Snapshot().empty());
    prefs->SetInt("MONEY_MONEY", 50);
    ASSERT_TRUE(prefs->Save());
    // Closes the first store, so the next one shows what the file itself holds.
    prefs.reset();
    auto again = zv::SqlitePrefs::Open(path);
    EXPECT_EQ(again->GetInt("MONEY_MONEY"), 50);
    EXPECT_TRUE(again->movedAsidePath().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamagedFile, ::testing::ValuesIn(kDamage), [](const auto& info) {
    std::string n = info.param.name;
    // gtest accepts only letters, digits and underscores in these names, so "damaged page" becomes
    // "damaged_page". The cast is needed because isalnum is undefined for negative char values.
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(PrefsDamagedFileTwice, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
    zv::Log::SetEchoToStderr(false);
    TempDir dir;
    const std::string path = dir.path() + "/prefs.db";
    WriteBytes(path, std::string(3000, 'x'));
    // The store is a temporary and is gone after this statement, before the path is overwritten
    // again.
    std::string first = zv::SqlitePrefs::Open(path)->movedAsidePath();
    WriteBytes(path, std::string(3000, 'y'));
    std::string second = zv::SqlitePrefs::Open(path)->movedAsidePath();
    zv::Log::SetEchoToStderr(true);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The stamp in the name counts whole seconds, so two quick failures could ask for the same
    // name. The second must pick another, and the different fill letters show that neither copy
    // replaced the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), std::string(3000, 'x'));
    EXPECT_EQ(ReadBytes(second), std::string(3000, 'y'));
}

}  // namespace
