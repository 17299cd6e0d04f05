/*
 * Writes small JSON indexes into a temporary folder, loads them into a fresh Resources and checks
 * the returned sprite count, the sprites and textures registered, and the lines logged. A count of
 * -1 means the whole index was refused, while a bad sprite just lowers the count. The log capture
 * has to exist before the load, because the error lines are part of what is checked. Faulty
 * indexes are made from a good one by swapping one fragment, so each case has a single cause.
 */
#include "platform/resources/atlas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

using zv::LogCapture;
using zv::LogLevel;

// ui/a gives no pivot and ui/b gives px alone, so both the default and a set value can be read
// back.
const char* kIndex = R"({"texture": "ui.png", "width": 256, "height": 128,
 "sprites": {"ui/a": {"x": 0, "y": 0, "w": 20, "h": 10}, "ui/b": {"x": 20, "y": 0, "w": 20, "h": 10, "px": 0}}})";

// Swaps the first match only. A fragment that is not found fails the test, since otherwise an
// unchanged, good index would be loaded. EXPECT is used because ASSERT cannot return from a
// function that gives back a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class AtlasTest : public ::testing::Test {
  protected:
    // The echo is a static setting that outlives the fixture, so TearDown has to turn it on again
    // for the tests that follow.
    void SetUp() override { zv::Log::SetEchoToStderr(false); }
    void TearDown() override { zv::Log::SetEchoToStderr(true); }
    zevora::testing::TempDir temp;
};

TEST_F(AtlasTest, ReadsAWellFormedIndex) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load reads it.
    std::ofstream(temp / "ui.json") << kIndex;
    zv::Resources res;
    LogCapture log;
    EXPECT_EQ(zv::LoadAtlas(res, temp / "ui.json"), 2);
    EXPECT_TRUE(log.entries().empty());
    auto b = res.LoadSprite("ui/b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->region.x, 20.f);
    // px 0 is kept as a real value, while the absent py becomes 0.5.
    EXPECT_EQ(b->pivot.x, 0.f);
    EXPECT_EQ(b->pivot.y, 0.5f);
    // No ui.png is written here: the size comes from the index, without reading the picture.
    EXPECT_EQ(b->texture->width, 256);
}

// Wrong types and numbers out of range: the whole index (a bad header) or the one sprite is
// refused with a line naming the file and the sprite; nothing throws.
TEST_F(AtlasTest, BadValuesAreRefusedWithTheFileAndSpriteNamed) {
    struct Case {
        const char* from;
        const char* to;
        int sprites;
        const char* error;
    };
    // Header faults give -1; a fault in one sprite gives 1, as the other still loads. The fragment
    // ending in "h": 10} matches ui/a alone, because ui/b goes on with px. 1e20 is valid JSON but
    // past any 64-bit integer, and -1e39 is past what a float holds.
    const Case cases[] = {
        {R"("texture": "ui.png")", R"("texture": 5)", -1, "\"texture\" must be a file name (is 5)"},
        {R"("width": 256)", R"("width": "wide")", -1, "\"width\" must be a number (is \"wide\")"},
        {R"("height": 128)", R"("height": 1e20)", -1, "\"height\" is out of range: 1e+20"},
        {R"("ui/a": {"x": 0)", R"("ui/a": {"x": "left")", 1,
         "sprite \"ui/a\" \"x\" must be a number (is \"left\") - skipped"},
        {R"("w": 20, "h": 10})", R"("w": 1e30, "h": 10})", 1,
         "sprite \"ui/a\" \"w\" is out of range: 1e+30 - skipped"},
        {R"("w": 20, "h": 10})", R"("w": 20, "h": -1e39})", 1,
         "sprite \"ui/a\" \"h\" is out of range: -1e+39"},
        {R"("px": 0})", R"("px": 1e9})", 1, "sprite \"ui/b\" \"px\" is out of range: 1000000000"},
        {R"("ui/a": {"x": 0, "y": 0, "w": 20, "h": 10})", R"("ui/a": [1])", 1,
         "sprite \"ui/a\" not an object - skipped"},
    };
    for (const Case& c : cases) {
        std::string path = temp / "ui.json";
        std::ofstream(path) << Replace(kIndex, c.from, c.to);
        zv::Resources res;
        LogCapture log;
        EXPECT_EQ(zv::LoadAtlas(res, path), c.sprites) << c.to;
        // Exactly one line per fault; this has to stop the test on failure, as the next lines read
        // entry 0.
        ASSERT_EQ(log.entries().size(), 1u) << c.to;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].text.find(path), std::string::npos) << log.entries()[0].text;
        EXPECT_NE(log.entries()[0].text.find(c.error), std::string::npos) << log.entries()[0].text;
    }
}

// A page's use group and opacity: read and grouped; a wrong type is one line and the page
// still loads (on first use, blended).
TEST_F(AtlasTest, PagesKnowTheirGroupAndOpacity) {
    const std::string page = R"({"texture": "ui-play.png", "width": 256, "height": 128, "group": "play",
        "opaque": true, "sprites": {"ui/a": {"x": 0, "y": 0, "w": 20, "h": 10}}})";
    std::ofstream(temp / "ui-play.json") << page;
    zv::Resources res;
    LogCapture log;
    EXPECT_EQ(zv::LoadAtlas(res, temp / "ui-play.json"), 1);
    EXPECT_TRUE(log.entries().empty());
    auto t = res.LoadSprite("ui/a")->texture;
    EXPECT_EQ(t->group, "play");
    EXPECT_TRUE(t->opaque);
    // operator[] would add an empty group if the name were missing, so the size is asserted before
    // the first element is read.
    ASSERT_EQ(res.textureGroups["play"].size(), 1u);
    EXPECT_EQ(res.textureGroups["play"][0], t);

    const char* bad[] = {R"("group": 7)", R"("opaque": "yes")"};
    const char* good[] = {R"("group": "play")", R"("opaque": true)"};
    for (int i = 0; i < 2; ++i) {
        // Starts from the good page each time, so just one of the two fields is wrong.
        std::ofstream(temp / "ui-play.json") << Replace(page, good[i], bad[i]);
        zv::Resources other;
        LogCapture badLog;
        EXPECT_EQ(zv::LoadAtlas(other, temp / "ui-play.json"), 1) << bad[i];
        EXPECT_EQ(badLog.entries().size(), 1u) << bad[i];
        EXPECT_NE(badLog.entries()[0].text.find("must be"), std::string::npos) << badLog.entries()[0].text;
    }
}

TEST_F(AtlasTest, ADirectoryOrFifoInPlaceOfAnIndexIsSkipped) {
    std::filesystem::create_directory(temp / "dir.json");
    // Opening a FIFO to read blocks until someone writes to it, and nobody does here: the loader
    // must look at the file type first or this test hangs. The two sprites expected below come
    // from ui.json, so the bad entries must not end the folder's load.
    ASSERT_EQ(mkfifo((temp / "fifo.json").c_str(), 0600), 0);
    std::ofstream(temp / "ui.json") << kIndex;
    zv::Resources res;
    LogCapture log;
    EXPECT_EQ(zv::LoadAtlasFolder(res, temp.path()), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ATLAS: cannot open \"" + (temp / "dir.json") +
                                                  "\": " + (temp / "dir.json") + " is not a regular file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ATLAS: cannot open \"" + (temp / "fifo.json") +
                                                  "\": " + (temp / "fifo.json") + " is not a regular file"));
}

}  // namespace
