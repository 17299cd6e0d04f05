// The application: command line, engine, window (or the headless backend), content, the
// frame loop and a clean shutdown. The game hangs itself on onBuild, extends the option
// table with AddOption, and is driven through InjectEvent / RunFrame (the automation
// script taps through the same raycasts as a player).
//
// One frame: platform events → time → pointer into zv::Input → UI event system →
// beforeUpdate hook → engine update → UI pass and draw → end-of-frame routines (screen
// capture) → screenshots → present → frame pacing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/app_events.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_renderer.h"

namespace zv {
class IPlatform;
}

namespace zevora {

enum class ClockKind { Auto, System, Manual };  // Auto: manual when headless

struct AppOptions {
    std::string dataDir;     // empty: the XDG default
    std::string contentDir;  // empty: next to the executable, else the build's content
    int windowWidth = 0;     // points; 0: 540 × 960 (phone), 720 × 960 with --tablet
    int windowHeight = 0;
    bool tablet = false;
    bool headless = false;
    // Headless only: a frame is drawn when its pixels are read (a screenshot, the photo),
    // not every frame; the game itself runs the same. Keeps long test runs cheap.
    bool lazyFrames = false;
    // Headless only: frames drawn as a window draws them (the kept frame, only what changed
    // redrawn), for the frame benchmarks.
    bool keptFrame = false;
    bool hasSeed = false;
    uint64_t seed = 0;
    int run = 0;               // how many games ran before this one in the process (a script's restarts)
    double screenshotAt = -1;  // seconds since start; < 0: none
    std::string screenshotFile;
    long frames = -1;  // quit after this many frames; < 0: run until quit
    ClockKind clock = ClockKind::Auto;
};

// The seed of one run: the first keeps the given seed; each restart derives its own from
// the seed and the run count, so restarts deal different levels and stay reproducible.
uint64_t RunSeed(uint64_t seed, int run);

class App {
  public:
    struct Option {
        std::string name;               // "--seed"
        std::vector<std::string> args;  // argument names for the usage ("N")
        std::string help;
        // Returns an error message, or an empty string when the arguments are good.
        std::function<std::string(App&, const std::vector<std::string>&)> apply;
    };

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- command line
    void AddOption(Option option);
    const std::vector<Option>& optionTable() const { return options_; }
    std::string Usage() const;
    // -1: go on; otherwise the exit code (0 after --help / --version, 2 for bad usage).
    int ParseArguments(const std::vector<std::string>& args);
    AppOptions& options() { return opts_; }

    // ---- life
    // Everything in order; returns the process exit code.
    int Run(int argc, char** argv);
    // Backend, engine, content and services, then onBuild. False when it cannot run.
    bool Start();
    // One frame. False once the app should stop.
    bool RunFrame();
    // After a normal quit: appEvents().onQuit, the scene disabled (Scene::DisableAll), then
    // onQuit (the save); then the teardown. Returns the exit code.
    int Shutdown();
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quit_; }

    // ---- hooks
    std::function<void(zv::Engine&, App&)> onBuild;  // engine, content and services exist
    std::function<void(App&)> beforeUpdate;          // after input, before the engine update
    std::function<void(App&)> onFrameEnd;            // after end-of-frame, before present
    std::function<void(App&)> onQuit;                // normal quit, scene disabled: save the store
    // Every pass of the loop, also while minimised (when no frame runs): services that
    // keep working while the game is away (due reminders) look at the wall clock here.
    std::function<void(App&)> onPoll;

    // ---- injection (automation, tests): same path as the platform's own events
    void InjectEvent(const zv::PlatformEvent& event);
    void InjectPointer(zv::PlatformEventType type, zv::Vec2 screen,
                       zv::PointerSource source = zv::PointerSource::Touch);
    void InjectPointerAtCanvas(zv::PlatformEventType type, zv::Vec2 canvas,
                               zv::PointerSource source = zv::PointerSource::Touch);
    // Written at the end of the next frame drawn.
    void RequestScreenshot(std::string path);
    // Screenshots that could not be written so far.
    int screenshotFailures() const { return screenshotFailures_; }
    // Resizes the window as the platform would (the automation's `window WxH`). False
    // without a window.
    bool ResizeWindow(int width, int height);

    // Where the canvas is drawn in the output: the whole output up to a square; a wider
    // window shows the canvas at the square shape, centred, over a quiet backdrop.
    // Pointers map through the same rectangle. Pixels, origin lower-left.
    zv::Vec2 viewOffset() const { return viewOffset_; }
    zv::Vec2 viewSize() const { return viewSize_; }
    static constexpr float kWidestAspect = 1.0f;
    // The view of an output of `out` pixels (offset, size).
    static std::pair<zv::Vec2, zv::Vec2> ViewFor(zv::Vec2 out);

    // ---- access
    zv::Engine& engine() { return *engine_; }
    bool started() const { return engine_ != nullptr; }
    zv::IClock& clock() { return *clock_; }
    zv::ManualClock* manualClock() { return manual_; }
    zv::IRenderer* renderer() { return renderer_; }
    zv::IScreenCapture* capture() { return capture_; }
    // The backend (window, events, renderer, audio device, clock); null when a headless run
    // could not make one and runs without drawing.
    zv::IPlatform* platform() { return platform_.get(); }
    zv::Camera& camera() { return camera_; }
    zv::CanvasScaler& canvasScaler() { return scaler_; }
    zv::EventSystem& eventSystem() { return events_; }
    zv::AppEvents& appEvents() { return appEvents_; }
    zv::UiRenderer& uiRenderer() { return ui_; }
    zv::DrawList& drawList() { return drawList_; }
    const std::string& contentDir() const { return contentDir_; }
    const std::string& dataDir() const { return dataDir_; }
    long frameCount() const { return frames_; }
    // The last frame's own work in milliseconds: input, the update, the layout and the draw
    // list (what the renderer and the driver then take is left out).
    double lastFrameOwnMs() const { return ownMs_; }
    // Resolves the content folder the way Start does.
    std::string ResolveContentDir() const;

    // The canvas backdrop behind every screen (top and bottom of a soft gradient).
    zv::Color backgroundTop = zv::Color::rgb(0xFDE2EC);
    zv::Color backgroundBottom = zv::Color::rgb(0xE4DDF7);
    // Beside the canvas in a wide window.
    zv::Color letterboxTop = zv::Color::rgb(0xE6D9EC);
    zv::Color letterboxBottom = zv::Color::rgb(0xD3C8E6);

  private:
    void addDefaultOptions();
    void handleAppEvent(const zv::PlatformEvent& e);
    void feedPointers();
    void syncLayout();
    void draw();
    void drawPendingFrame();
    bool takeScreenshot(const std::string& path);

    std::vector<Option> options_;
    AppOptions opts_;
    std::unique_ptr<zv::IClock> clock_;
    zv::ManualClock* manual_ = nullptr;
    std::unique_ptr<zv::IPlatform> platform_;
    std::unique_ptr<zv::Engine> engine_;
    zv::IRenderer* renderer_ = nullptr;
    zv::IScreenCapture* capture_ = nullptr;
    std::unique_ptr<zv::IScreenCapture> lazyCapture_;
    zv::Camera camera_;
    zv::CanvasScaler scaler_;
    zv::EventSystem events_;
    zv::AppEvents appEvents_;
    zv::UiRenderer ui_;
    zv::DrawList drawList_;
    std::deque<zv::PlatformEvent> pending_;
    std::vector<zv::PlatformEvent> polled_;
    std::vector<std::string> screenshotRequests_;
    std::string contentDir_, dataDir_;
    zv::Vec2 lastOutput_{-1, -1};
    zv::Vec2 pendingOut_{0, 0};
    double ownMs_ = 0;
    bool frameSubmitted_ = false;  // with lazy frames: this frame's list went to the renderer
    zv::Vec2 viewOffset_{0, 0};
    zv::Vec2 viewSize_{0, 0};
    void logSlowFrame(double ms);
    long frames_ = 0;
    bool quit_ = false;
    bool screenshotAtDone_ = false;
    int screenshotFailures_ = 0;
    int exitCode_ = 0;
};

}  // namespace zevora
