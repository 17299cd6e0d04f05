// A scene on a small canvas, frames driven by hand so a test can put pointer input between
// the start of a frame and the update, and a software renderer to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_renderer.h"

namespace zvtest {

class UiTest : public ::testing::Test {
  protected:
    static constexpr float kSize = 200;  // canvas units and pixels: one pixel per unit

    UiTest() {
        zv::Log::SetEchoToStderr(false);
        engine.scene().SetCanvasSize({kSize, kSize});
    }
    ~UiTest() override { zv::Log::SetEchoToStderr(true); }

    zv::Scene& scene() { return engine.scene(); }

    // An object placed by its lower-left corner in its parent's space, with a solid image.
    zv::SceneObject* box(const char* name, zv::Rect r, zv::Color c, zv::SceneObject* parent = nullptr) {
        zv::SceneObject* o = scene().CreateObject(name, parent);
        o->rect().SetAnchors(zv::AnchorPreset::LowerLeft);
        o->rect().anchoredPosition = {r.x, r.y};
        o->rect().sizeDelta = {r.w, r.h};
        o->AddComponent<zv::Image>()->color = c;
        return o;
    }

    // One frame; `input` runs where the backend would feed the pointer.
    void Frame(const std::function<void(zv::Input&)>& input = {}, double dt = 1.0 / 60) {
        clock.Advance(dt);
        engine.BeginFrame(dt);
        if (input) input(engine.input());
        events.Process(scene(), engine.input());
        engine.Update();
        engine.EndFrame();
    }
    void Press(zv::Vec2 p) {
        Frame([p](zv::Input& in) {
            in.SetPositions(p, p, {});
            in.Press(zv::PointerSource::Touch);
        });
    }
    void Move(zv::Vec2 p) {
        Frame([p](zv::Input& in) { in.SetPositions(p, p, {}); });
    }
    void Release(zv::Vec2 p) {
        Frame([p](zv::Input& in) {
            in.SetPositions(p, p, {});
            in.Release(zv::PointerSource::Touch);
        });
    }
    void Tap(zv::Vec2 p) {
        Press(p);
        Release(p);
    }

    zv::ManualClock clock;
    zv::Engine engine{clock, 42};
    zv::EventSystem events;
};

// Renders the scene through the SDL software renderer and reads the pixels back.
class PixelTest : public UiTest {
  protected:
    PixelTest()
        : renderer(zv::SdlRenderer::CreateSoftware(static_cast<int>(kSize), static_cast<int>(kSize))) {}

    void SetUp() override { ASSERT_NE(renderer, nullptr); }

    void Render() {
        zv::DrawList list;
        ui.Build(scene(), list);
        renderer->Clear(zv::Color::black());
        renderer->Submit(list, scene().canvasSize());
        frame = renderer->CaptureFrame();
        ASSERT_NE(frame, nullptr);
    }
    // Pixel at canvas coordinates (origin lower-left), as 0..255 RGBA.
    struct Px {
        int r, g, b, a;
    };
    Px At(int x, int y) const {
        int row = frame->height - 1 - y;
        const uint8_t* p = frame->pixels.data() + (static_cast<size_t>(row) * frame->width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels in a canvas rectangle satisfy a test.
    int Count(zv::Rect r, const std::function<bool(Px)>& test) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    static bool IsRed(Px p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool IsBlack(Px p) { return p.r < 10 && p.g < 10 && p.b < 10; }

    zv::UiRenderer ui;
    std::unique_ptr<zv::SdlRenderer> renderer;
    std::shared_ptr<zv::Texture> frame;
};

}  // namespace zvtest
