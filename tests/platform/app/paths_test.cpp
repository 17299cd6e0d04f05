/*
 * Checks how the data directory is chosen and how it is created. DefaultDataDirectory is given the
 * environment values as arguments, so its order of choice is tested without touching the process.
 * PrepareDataDirectory reads the real environment and disk, so its tests work in a temporary
 * folder and put the environment back afterwards.
 */
#include "platform/app/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace {

// The arguments are the XDG data home, HOME and the account's home, tried in that order.
TEST(DataPaths, EnvironmentChoosesTheDirectory) {
    EXPECT_EQ(zv::DefaultDataDirectory("/x/data", "/home/p"), "/x/data/zevora");
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, "/home/p"), "/home/p/.local/share/zevora");
    // The XDG rules ignore an empty or relative data home.
    EXPECT_EQ(zv::DefaultDataDirectory("", "/home/p"), "/home/p/.local/share/zevora");
    EXPECT_EQ(zv::DefaultDataDirectory("rel/dir", "/home/p"), "/home/p/.local/share/zevora");
    // With no home of either kind a relative folder name is the last resort.
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, nullptr), "zevora-data");
    // No HOME: the account's home from the password database, not the working folder.
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, nullptr, "/home/acct"), "/home/acct/.local/share/zevora");
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, "", "/home/acct"), "/home/acct/.local/share/zevora");
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, "/home/p", "/home/acct"), "/home/p/.local/share/zevora");
    EXPECT_EQ(zv::DefaultDataDirectory(nullptr, nullptr, ""), "zevora-data");
    EXPECT_FALSE(zv::AccountHome().empty()) << "the test account has a home in the password database";
    EXPECT_EQ(zv::PrefsPath("/d"), "/d/prefs.db");
}

// Environment and log echo belong to the whole process, so the destructor restores both for the
// tests that follow.
class DataPathsOnDisk : public ::testing::Test {
  protected:
    DataPathsOnDisk() {
        std::string tmpl = (fs::temp_directory_path() / "zevora-paths-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        root = mkdtemp(tmpl.data());
        if (const char* x = getenv("XDG_DATA_HOME")) savedXdg = x;
        // Kept apart from the saved text to tell an unset variable from one set to an empty
        // string.
        hadXdg = getenv("XDG_DATA_HOME") != nullptr;
        zv::Log::SetEchoToStderr(false);
    }
    ~DataPathsOnDisk() override {
        if (hadXdg)
            setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        zv::Log::SetEchoToStderr(true);
        std::error_code ec;
        // The error_code overload does not throw on a file system error, which matters inside a
        // destructor.
        fs::remove_all(root, ec);
    }
    std::string root, savedXdg;
    bool hadXdg = false;
};

TEST_F(DataPathsOnDisk, CreatesTheDirectoryWithItsParents) {
    setenv("XDG_DATA_HOME", (root + "/a/b").c_str(), 1);
    zv::LogCapture log;
    EXPECT_EQ(zv::PrepareDataDirectory(), root + "/a/b/zevora");
    EXPECT_TRUE(fs::is_directory(root + "/a/b/zevora"));
    // The command line wins over the environment.
    EXPECT_EQ(zv::PrepareDataDirectory(root + "/cli/dir"), root + "/cli/dir");
    EXPECT_TRUE(fs::is_directory(root + "/cli/dir"));
    EXPECT_EQ(zv::PrepareDataDirectory(root + "/cli/dir"), root + "/cli/dir") << "already there is fine";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DataPathsOnDisk, ADirectoryThatCannotBeMadeIsLogged) {
    std::ofstream(root + "/file") << "x";
    zv::LogCapture log;
    // A regular file stands where the parent folder should be, so creation fails. The path is
    // still returned, and the failure shows in the log alone.
    EXPECT_EQ(zv::PrepareDataDirectory(root + "/file/sub"), root + "/file/sub");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, zv::LogLevel::Error);
    EXPECT_NE(log.entries()[0].text.find(root + "/file/sub"), std::string::npos);
    log.Clear();
    // Here the path itself exists but is a file, so finding that something is there is not enough.
    zv::PrepareDataDirectory(root + "/file");
    EXPECT_EQ(log.entries().size(), 1u) << "a file in the way";
}

}  // namespace
