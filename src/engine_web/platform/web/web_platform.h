// The browser backend: the page's canvas (#canvas) sized to the page at the phone's shape
// (the tablet's on wide pages), WebGL drawing, text from the content's fonts, mouse and
// touch mapped to output pixels as on the desktop, page hidden/shown as pause/resume,
// frames on the browser's animation frames at the game's rate, the browser's clock.
//
// It implements zv::IPlatform (platform/app/platform.h) beside the SDL desktop backend.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/platform.h"
#include "platform/time/frame_pacer.h"

namespace zv {

class WebRenderer;
class WebTextRasterizer;

class WebPlatform final : public IPlatform {
  public:
    static std::unique_ptr<WebPlatform> Create(const PlatformConfig& config);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool headless() const override { return config_.headless; }
    Vec2 drawableSize() const override;
    Vec2 windowSize() const override { return cssSize_; }
    bool minimized() const override { return hidden_; }
    void SetWindowSize(int width, int height) override;

    void PollEvents(std::vector<PlatformEvent>& out) override;
    // The browser wakes the page itself: nothing to wait for here.
    void WaitEvents(int) override {}
    // Remembers the rate; the animation frame asks FrameDue before running a frame.
    void PaceFrame(int fps) override { fps_ = fps; }
    // Whether this animation frame (at `nowSeconds`) runs a game frame.
    bool FrameDue(double nowSeconds) { return pacer_.Due(nowSeconds, fps_); }

    IRenderer& renderer() override;
    IScreenCapture& capture() override;
    ITextRasterizer& text() override;
    ITextureStreamer* textureStreamer() override;
    // Whether pages asked for are still decoding (polled here, between frames): the page
    // holds the first frame back until the loading screen's art is in, as the desktop does.
    bool PagesPending();
    std::unique_ptr<IAudioDevice> CreateAudioDevice() override;
    std::unique_ptr<IClock> CreateClock() override;

    // ---- from the page's event callbacks
    void Push(PlatformEvent e) { events_.push_back(e); }
    void OnPageResized();
    void OnVisibility(bool hidden);
    // Told after the page is hidden or shown (the pause or resume is queued by then): a hidden
    // page gets no animation frames, so whoever runs the frames runs the one that takes it.
    std::function<void(bool hidden)> onVisibilityChanged;
    Vec2 ToOutput(Vec2 cssPoint) const;
    bool touchHeld = false;
    long fingerId = 0;

  private:
    WebPlatform() = default;
    // Sizes the canvas: its shape inside the page, its pixels at the page's density.
    void fitCanvas(Vec2 page);

    PlatformConfig config_;
    std::unique_ptr<WebRenderer> renderer_;
    std::unique_ptr<WebTextRasterizer> text_;
    std::vector<PlatformEvent> events_;
    Vec2 cssSize_{0, 0};
    Vec2 pixelSize_{0, 0};
    Vec2 fixedSize_{0, 0};  // the script's `window WxH`: the page no longer decides
    bool hidden_ = false;
    int fps_ = 60;
    FramePacer pacer_;
};

// The canvas's shape in a page of `page` CSS pixels: the phone's 9:16 as large as fits,
// or the tablet's 3:4 on a page at least that wide.
Vec2 CanvasShapeIn(Vec2 page);

}  // namespace zv
