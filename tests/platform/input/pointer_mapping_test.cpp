/*
 * Checks how pointer positions measured from the top left become output pixels measured from the
 * lower left. Points are scaled by output over window and y is flipped: in the 2x case {100, 200}
 * scales to {200, 400}, and 1920 - 400 gives 1520. An empty window leaves the scale at 1.
 */
#include "platform/input/pointer_mapping.h"

#include <gtest/gtest.h>

namespace {

using zv::Vec2;

// The same taps through both backends' paths land on the same output pixel.
TEST(PointerMapping, WindowUnitsLandOnOutputPixelsFromTheLowerLeft) {
    struct Case {
        const char* name;
        Vec2 point, window, output, expected;
    } cases[] = {
        {"top-left corner", {0, 0}, {540, 960}, {540, 960}, {0, 960}},
        {"bottom-right corner", {540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {"a HiDPI window (2x)", {100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},
        {"a page scaled down to fit (CSS px 270x480 on a 540x960 canvas)",
         {135, 120},
         {270, 480},
         {540, 960},
         {270, 720}},
        {"an empty window keeps the point", {10, 10}, {0, 0}, {0, 0}, {10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 got = zv::WindowToOutput(c.point, c.window, c.output);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

TEST(PointerMapping, ATouchAsAFractionMatchesTheSamePointInWindowUnits) {
    Vec2 window{540, 960}, output{1080, 1920};
    // Both routes must give {270, 480}: 0.25 * 1080 = 270 and 1920 - 0.75 * 1920 = 480, while
    // 135/540 and 720/960 are the same fractions.
    Vec2 byFraction = zv::NormalizedToOutput({0.25f, 0.75f}, output);
    Vec2 byPoint = zv::WindowToOutput({135, 720}, window, output);
    EXPECT_FLOAT_EQ(byFraction.x, byPoint.x);
    EXPECT_FLOAT_EQ(byFraction.y, byPoint.y);
}

}  // namespace
