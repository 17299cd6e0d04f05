// The platform seam: everything the App needs from the machine it runs on. The App owns
// one IPlatform, made by the backend's factory CreatePlatform; game code never sees it.
//
// What a new backend (Android) implements is this one list:
//   window    headless, drawableSize, windowSize, minimized
//   events    PollEvents (pointer, window, pause/resume, focus, quit as zv::PlatformEvent),
//             WaitEvents (sleep while minimised), PaceFrame (frame deadline at a rate)
//   renderer  renderer (IRenderer: textures and triangle lists), capture (IScreenCapture:
//             PNG of the last frame), text (ITextRasterizer: strings to textures),
//             optionally textureStreamer (ITextureStreamer: pages loaded ahead of need)
//   audio     CreateAudioDevice (IAudioDevice, platform/audio/audio_device.h)
//   clock     CreateClock (IClock: monotonic seconds, UTC, the local time zone)
// plus the factory CreatePlatform below. The desktop backend is platform/sdl/ (SdlPlatform;
// headless runs are the same backend on SDL's offscreen driver).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/app_events.h"

namespace zv {

class IRenderer;
class IScreenCapture;
class ITextRasterizer;
class IAudioDevice;
class IClock;
class ITextureStreamer;

struct PlatformConfig {
    int width = 540;  // window size in points (logical)
    int height = 960;
    bool headless = false;
    bool forceSoftware = false;
    // Headless only: keep the frame in the offscreen surface and redraw what changed, as a
    // GLX window does, instead of drawing every frame whole (frame benchmarks).
    bool keptFrame = false;
    std::string title = "Zevora";
    std::string iconPath;  // PNG shown as the window's icon; empty or unreadable: the desktop's default
    std::string fontDir;   // the content's fonts/ folder; empty: the text backend's system fonts
};

class IPlatform {
  public:
    virtual ~IPlatform() = default;

    // ---- window
    virtual bool headless() const = 0;
    // Output size in pixels (the drawable: window points × the display's density).
    virtual Vec2 drawableSize() const = 0;
    virtual Vec2 windowSize() const = 0;
    virtual bool minimized() const = 0;
    // Resizes the window in points, as a player dragging its corner would; the change
    // arrives through PollEvents (and in the drawable size).
    virtual void SetWindowSize(int width, int height) = 0;

    // ---- events
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Sleeps until an event arrives or the timeout passes.
    virtual void WaitEvents(int timeoutMs) = 0;
    // Sleeps until the next frame deadline at `fps`.
    virtual void PaceFrame(int fps) = 0;

    // ---- renderer
    virtual IRenderer& renderer() = 0;
    virtual IScreenCapture& capture() = 0;
    virtual ITextRasterizer& text() = 0;
    // Loads file textures ahead of need (platform/render/texture_streamer.h); null: the
    // renderer loads them when first drawn.
    virtual ITextureStreamer* textureStreamer() { return nullptr; }

    // ---- audio device: the real output, or nullptr (logged) when none can be opened
    virtual std::unique_ptr<IAudioDevice> CreateAudioDevice() = 0;

    // ---- clock: the machine's clocks and time zone (runs on a manual clock skip it)
    virtual std::unique_ptr<IClock> CreateClock() = 0;
};

// The backend's factory: null, with the reason logged, when no window or renderer can be
// made. Defined by the backend linked in (platform/sdl/sdl_platform.cpp on desktop).
std::unique_ptr<IPlatform> CreatePlatform(const PlatformConfig& config);

}  // namespace zv
