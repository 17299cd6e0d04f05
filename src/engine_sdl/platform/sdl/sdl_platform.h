// The SDL desktop backend: one resizable portrait window (or SDL's offscreen driver for
// headless runs), an SDL_Renderer drawn at the drawable size (sharp on HiDPI screens),
// text through SDL2_ttf, and the event pump that turns mouse, touch and window events into
// zv::PlatformEvent. Headless runs try a hardware renderer (GL through Mesa) and fall back
// to the software one, and say which in the log.
//
// It implements zv::IPlatform (platform/app/platform.h), which lists what a new backend
// (Android) provides.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/platform.h"
#include "platform/render/renderer.h"
#include "platform/ui/app_events.h"
#include "platform/ui/text_rasterizer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace zv {

class SdlRenderer;
class SdlTextRasterizer;

class SdlPlatform final : public IPlatform {
  public:
    // Null, with the reason logged, when no window or renderer can be made.
    static std::unique_ptr<SdlPlatform> Create(const PlatformConfig& config);
    // Whether the click that focuses the window reaches the game (it does).
    bool FocusClickTaps() const;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    IRenderer& renderer() override;
    IScreenCapture& capture() override;
    ITextRasterizer& text() override;
    ITextureStreamer* textureStreamer() override;
    std::unique_ptr<IAudioDevice> CreateAudioDevice() override;
    std::unique_ptr<IClock> CreateClock() override;
    SdlRenderer& sdlRenderer() { return *renderer_; }

    bool headless() const override { return config_.headless; }
    // Output size in pixels (the drawable: window points × the display's density).
    Vec2 drawableSize() const override;
    Vec2 windowSize() const override;
    void SetWindowSize(int width, int height) override;
    bool minimized() const override { return minimized_; }

    // Appends what happened since the last call.
    void PollEvents(std::vector<PlatformEvent>& out) override;
    // Sleeps until an event arrives or the timeout passes (while minimised: no busy loop).
    void WaitEvents(int timeoutMs) override;
    // Sleeps until the next frame deadline at `fps` (catching up without a spiral when late).
    void PaceFrame(int fps) override;

  private:
    SdlPlatform() = default;
    Vec2 toScreen(float windowX, float windowY) const;

    PlatformConfig config_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlTextRasterizer> text_;
    bool minimized_ = false;
    // Opens the window and its renderer at the size (null, logged, on failure).
    SDL_Renderer* openWindow(int width, int height, bool first);
    bool touchHeld_ = false;
    long long fingerId_ = 0;
    // The next frame's deadline (none before the first paced frame).
    std::chrono::steady_clock::time_point nextDeadline_{};
};

}  // namespace zv
