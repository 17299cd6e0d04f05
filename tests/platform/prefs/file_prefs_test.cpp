/*
 * Checks a preference store that keeps its values in one file. Values live in memory until a save,
 * which goes through a separate ".new" file, so an interrupted save leaves the previous one
 * readable. Opening a damaged file moves it aside and starts empty. The tests mostly reopen the
 * same path, because a second store can only show what reached the disk.
 */
#include "platform/prefs/file_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using zv::FilePrefs;
using zv::PrefValue;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is closed and its bytes are written out by the end of the
// statement.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FilePrefs, KeepsEveryValueExactlyAcrossReopen) {
    zevora::testing::TempDir dir;
    std::string path = dir / "prefs.store";
    // Bytes a roster or stage record may hold, a float that text would round, edge integers.
    std::string record("[{\"id\":3}]\n\0\xff\xfe tail", 18);
    float third = 1.0f / 3.0f;
    {
        auto p = FilePrefs::Open(path);
        p->SetString("ROSTER", record);
        p->SetString("EMPTY", "");
        p->SetFloat("THIRD", third);
        p->SetFloat("NEG_ZERO", -0.0f);
        p->SetInt("MONEY_MONEY", std::numeric_limits<int32_t>::min());
        p->SetInt("MAX", std::numeric_limits<int32_t>::max());
        ASSERT_TRUE(p->Save());
    }
    auto p = FilePrefs::Open(path);
    EXPECT_EQ(p->GetString("ROSTER"), record);
    EXPECT_TRUE(p->HasKey("EMPTY"));
    EXPECT_EQ(p->GetFloat("THIRD"), third);
    // -0.0f equals 0.0f, so only the sign bit can show that the sign was kept.
    EXPECT_TRUE(std::signbit(p->GetFloat("NEG_ZERO")));
    EXPECT_EQ(p->GetInt("MONEY_MONEY"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(p->GetInt("MAX"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(p->movedAsidePath().empty());
}

TEST(FilePrefs, UnsavedWritesAndDeletesDoNotReachTheFile) {
    zevora::testing::TempDir dir;
    std::string path = dir / "prefs.store";
    {
        auto p = FilePrefs::Open(path);
        p->SetInt("A", 1);
        p->SetInt("B", 2);
        ASSERT_TRUE(p->Save());
        p->DeleteKey("A");
        p->SetInt("B", 3);  // never saved: a kill loses it
    }
    // The first store was destroyed with changes pending. Finding 1 and 2 here shows that
    // destruction does not save.
    auto p = FilePrefs::Open(path);
    EXPECT_EQ(p->GetInt("A"), 1);
    EXPECT_EQ(p->GetInt("B"), 2);
    p->DeleteAll();
    p->SetInt("C", 4);
    ASSERT_TRUE(p->Save());
    auto again = FilePrefs::Open(path);
    // DeleteAll and the new key were saved together, so A and B must be gone from the file too.
    EXPECT_EQ(again->Snapshot(), (std::map<std::string, PrefValue>{{"C", 4}}));
}

TEST(FilePrefs, ASaveCutOffBeforeItsRenameKeepsThePreviousSave) {
    zevora::testing::TempDir dir;
    std::string path = dir / "prefs.store";
    {
        auto p = FilePrefs::Open(path);
        p->SetInt("MONEY_MONEY", 120);
        ASSERT_TRUE(p->Save());
    }
    // What a reload in the middle of the next save leaves: half of the fresh file.
    std::string next = FilePrefs::Encode({{"MONEY_MONEY", 999}});
    // Encode gives the bytes of a complete file, so its first half looks like a save that stopped
    // midway.
    WriteAll(path + ".new", next.substr(0, next.size() / 2));
    auto p = FilePrefs::Open(path);
    // The value must come from the main file, not the 999 of the partial one, and opening also
    // removes the leftover so it cannot be mistaken for a save later.
    EXPECT_EQ(p->GetInt("MONEY_MONEY"), 120);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(FilePrefs, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    std::string good = FilePrefs::Encode({{"MONEY_MONEY", 50}, {"LOOK", std::string("abc")}});
    std::string flipped = good;
    // Changes "abc" to "xbc" and keeps the length, so size alone cannot reveal the damage.
    flipped[flipped.find("abc")] = 'x';
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 5), "checksum does not match"},
        {"one byte changed", flipped, "checksum does not match"},
        {"another file", "SQLite format 3", "not a store file"},
        {"empty", "", "not a store file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zevora::testing::TempDir dir;
        std::string path = dir / "prefs.store";
        WriteAll(path, c.bytes);
        zv::LogCapture log;
        auto p = FilePrefs::Open(path);
        EXPECT_TRUE(p->Snapshot().empty());
        // Each case has its own new folder, so the number is 1 every time.
        ASSERT_EQ(p->movedAsidePath(), path + ".damaged-1");
        EXPECT_EQ(ReadAll(p->movedAsidePath()), c.bytes);
        EXPECT_TRUE(log.Contains(std::string("PREFS: store file ") + path + " is damaged (" + c.reason +
                                 "); moved it to " + path + ".damaged-1 and started a fresh store"));
        p->SetInt("MONEY_MONEY", 7);
        EXPECT_TRUE(p->Save());
        // A second open finds a valid file at the old path, so the fresh store really replaced the
        // damaged one.
        EXPECT_EQ(FilePrefs::Open(path)->GetInt("MONEY_MONEY"), 7);
    }
}

TEST(FilePrefs, ACommitTellsItsListenerOnlyWhenTheFileWasWritten) {
    zevora::testing::TempDir dir;
    auto p = FilePrefs::Open(dir / "prefs.store");
    int committed = 0;
    p->onCommitted = [&] { ++committed; };
    p->SetInt("A", 1);
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(committed, 1);
    // Opening in a folder that does not exist still gives a usable store; only Save fails. Both
    // listeners raise the same counter, so its staying at 1 shows that the second was not called.
    auto nowhere = FilePrefs::Open(dir / "missing-folder/prefs.store");
    nowhere->onCommitted = [&] { ++committed; };
    nowhere->SetInt("A", 1);
    zv::LogCapture log;
    EXPECT_FALSE(nowhere->Save());
    EXPECT_EQ(committed, 1);
    EXPECT_TRUE(nowhere->HasUnsavedChanges());
}

TEST(FilePrefs, ASimulatedFailureKeepsTheLastSaveAndItsChangesUntilSavesWorkAgain) {
    zevora::testing::TempDir dir;
    std::string path = dir / "prefs.store";
    auto p = FilePrefs::Open(path);
    p->SetInt("MONEY_MONEY", 10);
    ASSERT_TRUE(p->Save());
    // An unknown kind of failure is refused with false, while "full" is accepted.
    EXPECT_FALSE(p->SimulateWriteFailure("sometimes"));
    ASSERT_TRUE(p->SimulateWriteFailure("full"));
    p->SetInt("MONEY_MONEY", 20);
    zv::LogCapture log;
    EXPECT_FALSE(p->Save());
    EXPECT_FALSE(p->Save());
    EXPECT_EQ(p->saveState().reason, "the disk is full");
    EXPECT_EQ(p->saveState().failedSaves, 2);
    // Failed saves leave the change pending: the key stays listed as unsaved, this store holds 20,
    // and the file still holds 10.
    EXPECT_EQ(p->UnsavedKeys(), std::vector<std::string>{"MONEY_MONEY"});
    EXPECT_EQ(FilePrefs::Open(path)->GetInt("MONEY_MONEY"), 10);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    ASSERT_TRUE(p->SimulateWriteFailure(""));
    // SetInt is not called again, so the 20 written now is the change kept through both failed
    // saves.
    EXPECT_TRUE(p->Save());
    EXPECT_FALSE(p->saveState().failing);
    EXPECT_EQ(FilePrefs::Open(path)->GetInt("MONEY_MONEY"), 20);
    EXPECT_TRUE(log.Contains("PREFS: saving works again at " + path + "; the kept changes are saved"));
}

}  // namespace
