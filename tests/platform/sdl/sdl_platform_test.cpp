// The desktop window as a player meets it.
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(SdlPlatform, TheClickThatFocusesTheWindowTaps) {
    PlatformConfig config;
    config.headless = true;
    auto platform = SdlPlatform::Create(config);
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->FocusClickTaps());
}

}  // namespace
}  // namespace zv
