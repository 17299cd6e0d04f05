// Where the game looks for its content: the override, the build folder's `content` next to
// the executable, an installed tree's `../share/zevora`; and a clear failure when none is there.
#include "app/content_lookup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using zevora::ContentLookup;
using zevora::FindContentDir;
using zevora::testing::TempDir;

namespace {

// Holds what one run of the game left behind. exitCode is -1 when the shell could not be started
// or did not exit normally, which sets a crash apart from the game's own exit code 1.
struct RunResult {
    int exitCode;
    std::string out;
};

// The command goes through the shell, so paths inside args must arrive already quoted. stderr is
// folded into stdout, so the log lines can be searched whichever stream they use.
RunResult runBinary(const std::string& exe, const std::string& args) {
    std::string cmd = "SDL_AUDIODRIVER=dummy \"" + exe + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, {}};
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose returns a wait status and not the exit code: on Linux exit(1) comes back as 256, and
    // WEXITSTATUS turns that into 1.
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace

TEST(ContentLookupTest, PicksTheFirstFolderThatExists) {
    struct Case {
        const char* name;
        bool buildContent, installedContent, overrideExists;
        const char* overrideDir;  // relative to the tree, "" for none
        const char* expected;     // relative to the tree, "" for not found
    };
    const Case cases[] = {
        {"build folder", true, false, false, "", "bin/content"},
        {"installed tree", false, true, false, "", "share/zevora"},
        {"build folder before installed", true, true, false, "", "bin/content"},
        {"override wins", true, true, true, "mine", "mine"},
        {"missing override has no fallback", true, true, false, "mine", ""},
        {"nothing there", false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        TempDir tree("zevora-lookup");
        fs::create_directories(tree / "bin");
        if (c.buildContent) fs::create_directories(tree / "bin/content");
        if (c.installedContent) fs::create_directories(tree / "share/zevora");
        if (c.overrideExists) fs::create_directories(tree / c.overrideDir);
        // An empty string stands for "no override given". An override that is given but missing
        // still passes its path.
        std::string overrideDir = *c.overrideDir ? tree / c.overrideDir : "";

        ContentLookup found = FindContentDir(overrideDir, tree / "bin");
        std::string expected = *c.expected ? tree / c.expected : "";
        // The installed folder may come back spelled "bin/../share/zevora". Normalising both sides
        // makes that equal to "share/zevora"; it works on the text alone and resolves no symlinks.
        EXPECT_EQ(fs::path(found.dir).lexically_normal(), fs::path(expected).lexically_normal()) << c.name;
        if (found.dir.empty()) {
            std::string error = zevora::ContentLookupError(found);
            for (const std::string& dir : found.tried)
                EXPECT_NE(error.find(dir), std::string::npos) << c.name;
            // A given override is the one folder tried. Without it both the build and the
            // installed location must be listed.
            EXPECT_EQ(found.tried.size(), *c.overrideDir ? 1u : 2u) << c.name;
        }
    }
}

TEST(ContentLookupTest, MissingContentFolderStopsTheGameNamingIt) {
    TempDir tree("zevora-lookup");
    std::string missing = tree / "no-such-content";
    RunResult r = runBinary(ZEVORA_TEST_BINARY, "--headless --frames 2 --data-dir \"" + (tree / "data") +
                                                    "\" --content-dir \"" + missing + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("CONTENT: no content folder found (looked in \"" + missing + "\")"),
              std::string::npos)
        << r.out;
}

TEST(ContentLookupTest, InstalledLayoutFindsShareZevoraFromTheExecutable) {
    // bin/zevora and share/zevora as an install lays them out, far from the build folder.
    TempDir tree("zevora-lookup");
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "share");
    fs::path builtContent = fs::path(ZEVORA_TEST_BINARY).parent_path() / "content";
    // The link needs its parent to exist, hence the share folder made first.
    fs::create_directory_symlink(builtContent, tree / "share/zevora");
    std::error_code ec;
    // A hard link makes the executable a real entry of this tree, where a symlink could lead back
    // to the build folder and its own content. Linking fails across file systems, so the error
    // goes into ec without a throw and a copy takes over.
    fs::create_hard_link(ZEVORA_TEST_BINARY, tree / "bin/zevora", ec);
    if (ec) fs::copy_file(ZEVORA_TEST_BINARY, tree / "bin/zevora");

    // No --content-dir here, and the tree has no bin/content, so the content has to come from
    // share/zevora.
    RunResult r =
        runBinary(tree / "bin/zevora", "--headless --frames 3 --data-dir \"" + (tree / "data") + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("CONTENT:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no art folder"), std::string::npos) << r.out;
}
