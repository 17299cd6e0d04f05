#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/input/pointer_mapping.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_driver_allocations.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text.h"
#include "platform/time/clock.h"

namespace zv {

using detail::DriverAllocations;

std::unique_ptr<IPlatform> CreatePlatform(const PlatformConfig& config) {
    return SdlPlatform::Create(config);
}

std::unique_ptr<IAudioDevice> SdlPlatform::CreateAudioDevice() {
    return CreatePlatformAudioDevice();
}

std::unique_ptr<IClock> SdlPlatform::CreateClock() {
    return std::make_unique<SystemClock>();
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformConfig& config) {
    [[maybe_unused]] DriverAllocations driverAllocations;
    if (config.headless) {
        // Must be set before SDL starts its video subsystem. Headless runs have no sound
        // card either: the audio side gets SDL's silent driver unless told otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT are the game's own orderly quits (quit_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // We take touch and mouse separately and never the synthetic copies of each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that focuses the window taps, as a phone's first touch does (X11 would
    // otherwise swallow it).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("VIDEO: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->config_ = config;
    SDL_Renderer* r = p->openWindow(config.width, config.height, true);
    if (!r) return nullptr;
    p->renderer_ = std::make_unique<SdlRenderer>(r);
    // A window never waits on a texture decode; headless frames must come out the same.
    p->renderer_->textures().SetWaitOnUse(config.headless);
    // A window's swap paces the driver; an offscreen surface has none (see SetFinishAfterPresent).
    p->renderer_->SetFinishAfterPresent(config.headless);
    // Headless frames are drawn whole, exactly as tests and screenshots expect them, unless
    // a benchmark asks for the window's way.
    p->renderer_->SetKeepFrame(!config.headless || config.keptFrame);
    // Offscreen, the surface itself keeps the frame, as a GLX window's back buffer does.
    if (config.headless && config.keptFrame) p->renderer_->SetOutputKeepsFrame(true);
    p->text_ = std::make_unique<SdlTextRasterizer>(FontPaths::InFolder(config.fontDir));
    Vec2 d = p->drawableSize();
    Log::Message("VIDEO: " + std::string(config.headless ? "headless " : "") + p->renderer_->name() +
                 " renderer, " + std::to_string(static_cast<int>(d.x)) + "x" +
                 std::to_string(static_cast<int>(d.y)) + " pixels");
    return p;
}

SDL_Renderer* SdlPlatform::openWindow(int width, int height, bool first) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.headless) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        Log::Error(std::string("VIDEO: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    if (!config_.headless && !config_.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(config_.iconPath.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("VIDEO: no window icon (" + config_.iconPath + "): " + IMG_GetError());
        }
    }
    SDL_Renderer* r = nullptr;
    if (!config_.forceSoftware) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        if (!config_.forceSoftware && first)
            Log::Message(std::string("VIDEO: no hardware renderer (") + SDL_GetError() +
                         "), drawing in software");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) Log::Error(std::string("VIDEO: cannot create a renderer: ") + SDL_GetError());
    return r;
}

SdlPlatform::~SdlPlatform() {
    [[maybe_unused]] DriverAllocations driverAllocations;  // unloading the drivers allocates too
    text_.reset();
    if (renderer_) {
        SDL_Renderer* r = renderer_->sdlRenderer();
        renderer_.reset();
        SDL_DestroyRenderer(r);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out releases SDL's own state (hints, the video driver's libraries).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlPlatform::FocusClickTaps() const {
    return SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE);
}

IRenderer& SdlPlatform::renderer() {
    return *renderer_;
}
IScreenCapture& SdlPlatform::capture() {
    return *renderer_;
}
ITextRasterizer& SdlPlatform::text() {
    return *text_;
}
ITextureStreamer* SdlPlatform::textureStreamer() {
    return &renderer_->textures();
}

Vec2 SdlPlatform::drawableSize() const {
    return renderer_ ? renderer_->outputSize() : Vec2{};
}

Vec2 SdlPlatform::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPlatform::SetWindowSize(int width, int height) {
    if (!window_) return;
    if (!config_.headless) {
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    // The offscreen driver's drawing surface keeps the size its window was made with, so a
    // headless resize makes the window and its renderer again at the new size.
    [[maybe_unused]] DriverAllocations driverAllocations;
    SDL_Renderer* old = renderer_ ? renderer_->sdlRenderer() : nullptr;
    if (renderer_) renderer_->Rebind(nullptr);
    if (old) SDL_DestroyRenderer(old);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Renderer* r = openWindow(width, height, false);
    if (renderer_) renderer_->Rebind(r);
}

Vec2 SdlPlatform::toScreen(float wx, float wy) const {
    return WindowToOutput({wx, wy}, windowSize(), drawableSize());
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                out.push_back({PlatformEventType::Quit, PointerSource::None, {}});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.push_back({PlatformEventType::Pause, PointerSource::None, {}});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.push_back({PlatformEventType::Resume, PointerSource::None, {}});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        out.push_back({PlatformEventType::Pause, PointerSource::None, {}});
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimized_) {
                            minimized_ = false;
                            out.push_back({PlatformEventType::Resume, PointerSource::None, {}});
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.push_back({PlatformEventType::FocusGained, PointerSource::None, {}});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.push_back({PlatformEventType::FocusLost, PointerSource::None, {}});
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The window's pixels were lost (uncovered, restored): show the kept frame again.
                        if (renderer_) renderer_->Expose();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.push_back({PlatformEventType::Resized, PointerSource::None, drawableSize()});
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The driver dropped its targets: the kept frame is drawn again whole.
                if (renderer_) renderer_->InvalidateFrame();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown
                                                             : PlatformEventType::PointerUp,
                               PointerSource::Mouse,
                               toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back({PlatformEventType::PointerMove, PointerSource::Mouse,
                               toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // The first finger down is the primary pointer until it lifts.
                if (e.type == SDL_FINGERDOWN) {
                    if (touchHeld_) break;
                    touchHeld_ = true;
                    fingerId_ = e.tfinger.fingerId;
                } else if (!touchHeld_ || e.tfinger.fingerId != fingerId_) {
                    break;
                }
                Vec2 s = NormalizedToOutput({e.tfinger.x, e.tfinger.y}, drawableSize());
                PlatformEventType t = e.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
                                      : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                                               : PlatformEventType::PointerMove;
                if (e.type == SDL_FINGERUP) touchHeld_ = false;
                out.push_back({t, PointerSource::Touch, s});
                break;
            }
            default:
                break;
        }
    }
}

void SdlPlatform::WaitEvents(int timeoutMs) {
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlPlatform::PaceFrame(int fps) {
    using Clock = std::chrono::steady_clock;
    if (fps <= 0) fps = 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    if (nextDeadline_ == Clock::time_point{} || now > nextDeadline_ + period * 4)
        nextDeadline_ = now;  // first frame, or far behind
    nextDeadline_ += period;
    // One sleep to the deadline itself: the kernel's timers wake within tens of microseconds,
    // where sleeping in whole milliseconds and re-checking woke the thread two or three times
    // a frame.
    std::this_thread::sleep_until(nextDeadline_);
}

}  // namespace zv
