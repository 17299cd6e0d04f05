// Canvas scaling maths and the camera's conversions between screen, canvas and world.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_scaler.h"

namespace {

using zv::CanvasScaler;
using zv::Vec2;

// Scale is screen size over reference size on the matched axis, and the canvas is the screen
// divided by that scale. With a match of 0.5 the two ratios blend as powers, not as an average:
// 2160/1080 = 2 and 1920/1920 = 1 give sqrt(2), where a plain mean would give 1.5.
TEST(CanvasScalerTest, ScaleMatchesWidthHeightOrBetween) {
    const Vec2 ref{1080, 1920};
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{720, 1600}, 0, 720.f / 1080, {1080, 2400}},    // tall phone: more height
        {{1536, 2048}, 1, 2048.f / 1920, {1440, 1920}},  // tablet matching height
        {{1536, 2048}, 0, 1536.f / 1080, {1080, 1440}},  // what it would be matching width
        {{2160, 1920}, 0.5f, std::sqrt(2.f), {2160 / std::sqrt(2.f), 1920 / std::sqrt(2.f)}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, ref, c.match), c.scale, 1e-5f);
        Vec2 size = CanvasScaler::CanvasSizeFor(c.screen, ref, c.match);
        EXPECT_NEAR(size.x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(size.y, c.canvas.y, 1e-2f);
    }
    EXPECT_EQ(CanvasScaler::CanvasSizeFor({0, 0}, ref, 0), ref) << "a zero-sized window keeps the reference";
}

TEST(CanvasScalerTest, ChangingTheMatchLaysTheSceneOutAtOnce) {
    zv::Scene scene;
    CanvasScaler scaler;
    int changes = 0;
    scaler.onChanged = [&] { ++changes; };
    scaler.Attach(&scene);
    // No match value has been set yet, so the expected width of 1080 also pins the default: match
    // the width.
    scaler.SetScreenSize({1536, 2048});
    EXPECT_NEAR(scene.canvasSize().x, 1080, 1e-2f);
    scaler.SetMatchWidthOrHeight(1);
    EXPECT_NEAR(scene.canvasSize().x, 1440, 1e-2f);
    EXPECT_NEAR(scene.canvasSize().y, 1920, 1e-2f);
    // Three calls follow the subscription (Attach, SetScreenSize, SetMatchWidthOrHeight), and
    // three notifications are expected in total. No frame runs in between, so the layout can't be
    // waiting for one.
    EXPECT_EQ(changes, 3);
}

TEST(CameraTest, ConvertsBetweenScreenCanvasAndWorld) {
    zv::Camera cam;
    cam.SetScreenSize({540, 960});
    cam.SetCanvasSize({1080, 1920});
    EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-6f);

    // Screen origin lower-left: the centre is the camera position, the top edge is +10.
    EXPECT_EQ(cam.ScreenToWorld({270, 480}), (Vec2{0, 0}));
    // The 960 pixel height covers 20 world units, 48 pixels to a unit, so the left edge lies at
    // -270/48 = -5.625.
    EXPECT_NEAR(cam.ScreenToWorld({270, 960}).y, 10, 1e-5f);
    EXPECT_NEAR(cam.ScreenToWorld({0, 0}).x, -10 * 0.5625f, 1e-5f);
    // Off the origin, so that a round trip fails if one direction forgets the camera position.
    cam.position = {3, -2};
    Vec2 w = cam.ScreenToWorld({100, 700});
    Vec2 back = cam.WorldToScreen(w);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 700, 1e-3f);

    EXPECT_EQ(cam.ScreenToCanvas({270, 480}), (Vec2{540, 960}));
    EXPECT_EQ(cam.CanvasToScreen({1080, 0}), (Vec2{540, 0}));
    Vec2 c = cam.WorldToCanvas(cam.CanvasToWorld({123, 456}));
    EXPECT_NEAR(c.x, 123, 1e-2f);
    EXPECT_NEAR(c.y, 456, 1e-2f);

    // SDL's rows run down from the top.
    EXPECT_EQ(cam.FromTopLeft({10, 0}), (Vec2{10, 960}));
    // Both directions subtract y from the screen height, here 960 - 900 = 60, and leave x alone.
    EXPECT_EQ(cam.ToTopLeft({10, 900}), (Vec2{10, 60}));
}

}  // namespace
