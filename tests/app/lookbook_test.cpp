#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

// The art review sheets: every set's icons, each set worn, all sets, the presenter's poses.
TEST(Lookbook, WritesEverySheet) {
    namespace fs = std::filesystem;
    // A directory of its own: another run of the suite on the machine must not share it.
    zevora::testing::TempDir temp("zevora-lookbook");
    fs::path dir = temp.path();
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy \"") + ZEVORA_TEST_BINARY +
                      "\" --headless --data-dir \"" + (dir / "data").string() + "\" --lookbook \"" +
                      (dir / "sheets").string() + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int id = 1; id <= 28; ++id)
        EXPECT_TRUE(fs::exists(dir / "sheets" / ("set_" + std::to_string(id) + ".png"))) << id;
    for (const char* f : {"icons_1-7.png", "icons_8-14.png", "icons_15-21.png", "icons_22-28.png",
                          "all_sets.png", "presenter.png"})
        EXPECT_TRUE(fs::exists(dir / "sheets" / f)) << f;
    EXPECT_GT(fs::file_size(dir / "sheets" / "all_sets.png"),
              100000u);  // a sheet with pictures, not a blank page
}

}  // namespace
