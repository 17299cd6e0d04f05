#include "app/app.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "app/capture_on_read.h"
#include "app/content_lookup.h"
#include "platform/app/paths.h"
#include "platform/app/platform.h"
#include "platform/app/process_age.h"
#include "platform/app/quit_signals.h"
#include "platform/log/log.h"
#include "platform/resources/atlas.h"
#include "platform/resources/texture_groups.h"
#include "platform/ui/text_rasterizer.h"

namespace zevora {

namespace {

constexpr int kPhoneWidth = 540, kPhoneHeight = 960;    // 9:16
constexpr int kTabletWidth = 720, kTabletHeight = 960;  // 3:4
// While minimised the game is paused as on a phone: wake up this often to read events.
constexpr int kMinimisedWaitMs = 100;
// A frame longer than this is logged (a 30 fps frame is 33 ms).
constexpr double kSlowFrameMs = 50;

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // "inf" would never come; a day is the longest a run waits for its picture.
        return used == s.size() && std::isfinite(out) && out >= 0 && out <= 86400;
    } catch (...) {
        return false;
    }
}

std::string executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

uint64_t RunSeed(uint64_t seed, int run) {
    if (run <= 0) return seed;
    // splitmix64 of the seed moved on by the run count
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(run);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

App::App() {
    addDefaultOptions();
}

App::~App() {
    // The engine's scene may still reach services during teardown; drop it before them.
    engine_.reset();
    platform_.reset();
}

// ---------------------------------------------------------------- command line

void App::AddOption(Option option) {
    for (auto& o : options_)
        if (o.name == option.name) {
            o = std::move(option);
            return;
        }
    options_.push_back(std::move(option));
}

void App::addDefaultOptions() {
    AddOption({"--help", {}, "show this list and exit", nullptr});
    AddOption({"--version", {}, "print the version and exit", nullptr});
    AddOption({"--data-dir", {"DIR"}, "keep the player's data in DIR", [](App& a, const auto& v) {
                   // An empty folder name would quietly mean the default folder.
                   if (v[0].empty()) return std::string("--data-dir wants a folder (not an empty name)");
                   a.opts_.dataDir = v[0];
                   return std::string();
               }});
    AddOption({"--content-dir",
               {"DIR"},
               "load the game's content (art, sound, data) from DIR",
               [](App& a, const auto& v) {
                   a.opts_.contentDir = v[0];
                   return std::string();
               }});
    AddOption({"--window", {"WxH"}, "window size in points (default 540x960)", [](App& a, const auto& v) {
                   auto x = v[0].find('x');
                   int w = 0, h = 0;
                   if (x == std::string::npos || !parseNumber(v[0].substr(0, x), w) ||
                       !parseNumber(v[0].substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                       return std::string("--window wants WxH, for example 540x960");
                   a.opts_.windowWidth = w;
                   a.opts_.windowHeight = h;
                   return std::string();
               }});
    AddOption({"--tablet", {}, "tablet layout: a 3:4 window (720x960)", [](App& a, const auto&) {
                   a.opts_.tablet = true;
                   return std::string();
               }});
    AddOption({"--headless",
               {},
               "run without a window (offscreen drawing, silent audio, manual clock)",
               [](App& a, const auto&) {
                   a.opts_.headless = true;
                   return std::string();
               }});
    AddOption({"--lazy-frames",
               {},
               "with --headless: draw a frame only when its pixels are read (screenshots, the photo)",
               [](App& a, const auto&) {
                   a.opts_.lazyFrames = true;
                   return std::string();
               }});
    AddOption({"--kept-frame",
               {},
               "with --headless: keep the frame and redraw only what changed, as a window does "
               "(frame benchmarks)",
               [](App& a, const auto&) {
                   a.opts_.keptFrame = true;
                   return std::string();
               }});
    AddOption({"--seed", {"N"}, "seed the random numbers with N", [](App& a, const auto& v) {
                   if (!parseNumber(v[0], a.opts_.seed)) return std::string("--seed wants a whole number");
                   a.opts_.hasSeed = true;
                   return std::string();
               }});
    AddOption({"--screenshot-at",
               {"SECONDS", "FILE"},
               "write the frame at SECONDS as a PNG to FILE, then quit",
               [](App& a, const auto& v) {
                   if (!parseSeconds(v[0], a.opts_.screenshotAt))
                       return std::string("--screenshot-at wants seconds (0 to 86400) and a file");
                   a.opts_.screenshotFile = v[1];
                   return std::string();
               }});
    AddOption({"--frames", {"N"}, "quit after N frames", [](App& a, const auto& v) {
                   if (!parseNumber(v[0], a.opts_.frames) || a.opts_.frames < 1)
                       return std::string("--frames wants a number of frames (1 or more)");
                   return std::string();
               }});
}

std::string App::Usage() const {
    std::string out = "Usage: zevora [options]\n\nOptions:\n";
    for (auto& o : options_) {
        std::string left = "  " + o.name;
        for (auto& a : o.args) left += " " + a;
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "  ";
        out += left + o.help + "\n";
    }
    return out;
}

int App::ParseArguments(const std::vector<std::string>& args) {
    auto bad = [&](const std::string& why) {
        std::fprintf(stderr, "zevora: %s\n\n%s", why.c_str(), Usage().c_str());
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const Option* opt = nullptr;
        for (auto& o : options_)
            if (o.name == name) opt = &o;
        if (!opt) return bad("unknown option '" + name + "'");
        if (name == "--help") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (name == "--version") {
            std::printf("zevora %s\n", ZEVORA_VERSION);
            return 0;
        }
        if (!opt->args.empty() && i + opt->args.size() >= args.size())
            return bad(name + " needs " + std::to_string(opt->args.size()) + " argument(s)");
        std::vector<std::string> values(args.begin() + static_cast<long>(i) + 1,
                                        args.begin() + static_cast<long>(i + 1 + opt->args.size()));
        i += opt->args.size();
        if (opt->apply) {
            std::string error = opt->apply(*this, values);
            if (!error.empty()) return bad(error);
        }
    }
    if (opts_.lazyFrames && !opts_.headless) return bad("--lazy-frames needs --headless");
    if (opts_.keptFrame && !opts_.headless) return bad("--kept-frame needs --headless");
    if (opts_.keptFrame && opts_.lazyFrames) return bad("--kept-frame and --lazy-frames exclude each other");
    return -1;
}

// ---------------------------------------------------------------- life

std::string App::ResolveContentDir() const {
    ContentLookup lookup = FindContentDir(opts_.contentDir, executableDir());
    if (lookup.dir.empty()) zv::Log::Error(ContentLookupError(lookup));
    return lookup.dir;
}

bool App::Start() {
    // The content first: without it there is no game to show, and the window takes its icon from it.
    contentDir_ = ResolveContentDir();
    if (contentDir_.empty()) return false;

    uint64_t seed = RunSeed(opts_.hasSeed    ? opts_.seed
                            : opts_.headless ? 0x5eed
                                             : std::random_device{}(),
                            opts_.run);

    zv::PlatformConfig pc;
    pc.headless = opts_.headless;
    pc.keptFrame = opts_.keptFrame;
    pc.width = opts_.windowWidth > 0 ? opts_.windowWidth : opts_.tablet ? kTabletWidth : kPhoneWidth;
    pc.height = opts_.windowHeight > 0 ? opts_.windowHeight : opts_.tablet ? kTabletHeight : kPhoneHeight;
    pc.iconPath = contentDir_ + "/icon.png";
    pc.fontDir = contentDir_ + "/fonts";
    platform_ = zv::CreatePlatform(pc);
    if (!platform_) {
        if (!opts_.headless) return false;
        zv::Log::Warning("VIDEO: running headless without drawing");
    }
    bool manual = opts_.clock == ClockKind::Manual || (opts_.clock == ClockKind::Auto && opts_.headless);
    if (manual) {
        auto m = std::make_unique<zv::ManualClock>();
        manual_ = m.get();
        clock_ = std::move(m);
    } else {
        clock_ = platform_ ? platform_->CreateClock() : std::make_unique<zv::SystemClock>();
    }

    engine_ = std::make_unique<zv::Engine>(*clock_, seed);
    zv::Engine& e = *engine_;
    dataDir_ = zv::PrepareDataDirectory(opts_.dataDir);
    e.resources().contentDir = contentDir_;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir_ + "/art", ec)) {
        zv::Log::Warning("CONTENT: no art folder in \"" + contentDir_ + "\"");
    } else {
        zv::LoadAtlasFolder(e.resources(), contentDir_ + "/art");
    }

    if (platform_) {
        renderer_ = &platform_->renderer();
        capture_ = &platform_->capture();
        if (opts_.lazyFrames) {
            lazyCapture_ = std::make_unique<CaptureOnRead>(*capture_, [this] { drawPendingFrame(); });
            capture_ = lazyCapture_.get();
        }
        e.SetService<zv::IRenderer>(renderer_);
        e.SetService<zv::IScreenCapture>(capture_);
        e.SetService<zv::ITextRasterizer>(&platform_->text());
        if (zv::ITextureStreamer* streamer = platform_->textureStreamer()) {
            e.SetService<zv::ITextureStreamer>(streamer);
            // The loading screen's art decodes on the loader thread while the store opens and
            // the scene is built; the first frame waits for it (RunFrame).
            zv::PrefetchTextureGroups(e.resources(), *streamer, {"loading"});
        }
    }
    e.SetService<zv::Camera>(&camera_);
    e.SetService<zv::CanvasScaler>(&scaler_);
    e.SetService<zv::EventSystem>(&events_);
    e.SetService<zv::AppEvents>(&appEvents_);
    e.SetService<App>(this);
    e.drawHook = [this] { draw(); };

    scaler_.onChanged = [this] {
        camera_.SetScreenSize(scaler_.screenSize());
        camera_.SetCanvasSize(scaler_.canvasSize());
        ui_.pixelsPerUnit = scaler_.scale();
    };
    scaler_.Attach(&e.scene());
    syncLayout();

    zv::SetQuitUnderway(false);
    if (onBuild) onBuild(e, *this);
    return true;
}

std::pair<zv::Vec2, zv::Vec2> App::ViewFor(zv::Vec2 out) {
    if (out.y <= 0 || out.x <= out.y * kWidestAspect) return {{0, 0}, out};
    zv::Vec2 size{std::round(out.y * kWidestAspect), out.y};
    return {{std::floor((out.x - size.x) / 2), 0}, size};
}

void App::syncLayout() {
    // Checked every frame: a resize, a maximise or a move to another display all change it.
    zv::Vec2 out =
        platform_ ? platform_->drawableSize()
                  : zv::Vec2{static_cast<float>(opts_.windowWidth > 0 ? opts_.windowWidth : kPhoneWidth),
                             static_cast<float>(opts_.windowHeight > 0 ? opts_.windowHeight : kPhoneHeight)};
    if (out.x <= 0 || out.y <= 0 || out == lastOutput_) return;
    lastOutput_ = out;
    auto [offset, size] = ViewFor(out);
    viewOffset_ = offset;
    viewSize_ = size;
    scaler_.SetScreenSize(size);
}

bool App::ResizeWindow(int width, int height) {
    if (!platform_) return false;
    platform_->SetWindowSize(width, height);
    return true;
}

void App::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void App::InjectEvent(const zv::PlatformEvent& event) {
    pending_.push_back(event);
}

void App::InjectPointer(zv::PlatformEventType type, zv::Vec2 screen, zv::PointerSource source) {
    pending_.push_back({type, source, screen});
}

void App::InjectPointerAtCanvas(zv::PlatformEventType type, zv::Vec2 canvas, zv::PointerSource source) {
    InjectPointer(type, camera_.CanvasToScreen(canvas) + viewOffset_, source);
}

void App::RequestScreenshot(std::string path) {
    screenshotRequests_.push_back(std::move(path));
}

void App::handleAppEvent(const zv::PlatformEvent& e) {
    using T = zv::PlatformEventType;
    switch (e.type) {
        case T::Quit:
            RequestQuit(0);
            break;
        case T::Pause:
            appEvents_.SetPaused(true);
            break;
        case T::Resume:
            appEvents_.SetPaused(false);
            break;
        case T::FocusGained:
            appEvents_.SetFocused(true);
            break;
        case T::FocusLost:
            appEvents_.SetFocused(false);
            break;
        case T::Resized:
            syncLayout();
            break;
        default:
            break;
    }
}

void App::feedPointers() {
    using T = zv::PlatformEventType;
    zv::Input& in = engine_->input();
    while (!pending_.empty()) {
        const zv::PlatformEvent e = pending_.front();
        bool pointer = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp;
        if (!pointer) {
            pending_.pop_front();
            handleAppEvent(e);
            continue;
        }
        // One press-release per frame: a later press waits for the next frame, so a tap
        // injected as down+up+down is seen as two taps.
        if (e.type == T::PointerDown && in.pointerUp()) break;
        pending_.pop_front();
        // Mouse and touch never mix: while one holds the pointer, the other is ignored.
        if (in.pointerHeld() && in.source() != e.source) continue;
        if (e.type == T::PointerUp && !in.pointerHeld()) continue;
        // Output pixels to the view the canvas is drawn in.
        zv::Vec2 screen = e.screen - viewOffset_;
        in.SetPositions(screen, camera_.ScreenToCanvas(screen), camera_.ScreenToWorld(screen));
        if (e.type == T::PointerDown) in.Press(e.source);
        if (e.type == T::PointerUp) in.Release(e.source);
    }
}

bool App::RunFrame() {
    if (!engine_ || quit_) return false;
    // SIGTERM, SIGINT, SIGHUP, SIGQUIT: the same orderly quit as closing the window.
    if (int signo = zv::TakeQuitSignal()) {
        zv::Log::Message("APP: quit signal " + std::to_string(signo) + " - saving and quitting");
        RequestQuit(128 + signo);
        return false;
    }
    if (onPoll) onPoll(*this);
    if (platform_) {
        polled_.clear();
        platform_->PollEvents(polled_);
        pending_.insert(pending_.end(), polled_.begin(), polled_.end());
    }
    // App events first: a quit or a pause applies before the frame runs.
    for (auto it = pending_.begin(); it != pending_.end();) {
        using T = zv::PlatformEventType;
        if (it->type != T::PointerDown && it->type != T::PointerMove && it->type != T::PointerUp) {
            handleAppEvent(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (quit_) return false;
    if (platform_ && platform_->minimized() && !platform_->headless()) {
        // Paused like a phone app in the background: no frames, nothing drawn, no spinning.
        platform_->WaitEvents(kMinimisedWaitMs);
        return true;
    }
    syncLayout();

    zv::Engine& e = *engine_;
    const auto frameStart = std::chrono::steady_clock::now();
    if (manual_) {
        double step = 1.0 / e.time().effectiveFrameRate();
        manual_->Advance(step);
        e.BeginFrame(step);
    } else {
        e.BeginFrame();
    }
    const auto updateStart = std::chrono::steady_clock::now();
    feedPointers();
    events_.Process(e.scene(), e.input());
    if (beforeUpdate) beforeUpdate(*this);
    e.Update();
    ownMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - updateStart).count();
    if (frames_ == 0) {
        // The loading screen's first frame shows its art, in a window as headless.
        if (zv::ITextureStreamer* streamer = platform_ ? platform_->textureStreamer() : nullptr)
            zv::PrefetchTextureGroups(e.resources(), *streamer, {"loading"}, true);
    }
    e.Draw();
    e.EndFrame();
    ++frames_;

    bool ok = true;
    for (auto& path : screenshotRequests_) ok = takeScreenshot(path) && ok;
    screenshotRequests_.clear();
    if (opts_.screenshotAt >= 0 && !screenshotAtDone_ &&
        e.time().unscaledTime() + 1e-6 >= opts_.screenshotAt) {
        screenshotAtDone_ = true;
        bool saved = takeScreenshot(opts_.screenshotFile);
        RequestQuit(saved ? 0 : 1);
    }
    if (!ok && !quit_) zv::Log::Warning("APP: a screenshot could not be written");
    if (onFrameEnd) onFrameEnd(*this);
    // A lazy frame nobody read was never drawn: there is nothing to present.
    if (renderer_ && (!opts_.lazyFrames || frameSubmitted_)) renderer_->Present();
    frameSubmitted_ = false;
    if (frames_ == 1) {
        // The first frame is on screen: from the next poll on it takes input.
        if (opts_.run == 0)
            zv::Log::Message("APP: start-up took " +
                             std::to_string(std::lround(zv::MillisecondsSinceProcessStart())) +
                             " ms (process start to the first frame)");
        // Then the popups, the curtain and the effects every screen shares, kept loaded: the
        // loading bar's seconds cover them, and they no longer hold up the first frame.
        if (zv::ITextureStreamer* streamer = platform_ ? platform_->textureStreamer() : nullptr)
            zv::PrefetchTextureGroups(e.resources(), *streamer, {"popups"}, false, true);
    }
    logSlowFrame(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    if (opts_.frames > 0 && frames_ >= opts_.frames && !quit_) RequestQuit(0);
    if (platform_ && !platform_->headless() && !quit_) platform_->PaceFrame(e.time().effectiveFrameRate());
    return !quit_;
}

void App::logSlowFrame(double ms) {
    // One line per frame that would show as a stutter (the first frame included: it is the
    // start-up's last step), so a hitch is found in the log with the frame that had it.
    if (ms > kSlowFrameMs)
        zv::Log::Message("APP: frame " + std::to_string(frames_) + " took " +
                         std::to_string(std::lround(ms)) + " ms");
}

void App::draw() {
    if (!renderer_) return;
    const auto listStart = std::chrono::steady_clock::now();
    drawList_.Clear();
    zv::Vec2 c = engine_->scene().canvasSize();
    static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    // The output in canvas units; the canvas sits in it at the view's offset.
    zv::Vec2 out = c;
    zv::Vec2 shift{0, 0};
    float ppu = viewSize_.x > 0 && c.x > 0 ? viewSize_.x / c.x : 0;
    if (ppu > 0 && viewOffset_.x > 0) {
        out = {lastOutput_.x / ppu, lastOutput_.y / ppu};
        shift = {viewOffset_.x / ppu, viewOffset_.y / ppu};
    }
    zv::Vertex bg[4] = {{{0, 0}, backgroundBottom, {0, 0}},
                        {{0, c.y}, backgroundTop, {0, 0}},
                        {{c.x, c.y}, backgroundTop, {0, 0}},
                        {{c.x, 0}, backgroundBottom, {0, 0}}};
    drawList_.AddTriangles(nullptr, bg, 4, idx, 6);
    ui_.Build(engine_->scene(), drawList_);
    if (shift.x != 0 || shift.y != 0) {
        for (zv::Vertex& v : drawList_.vertices) v.position = v.position + shift;
        // The bars go on top: whatever moves past the canvas's edges stays hidden.
        for (float x0 : {0.f, shift.x + c.x}) {
            float x1 = x0 == 0 ? shift.x : out.x;
            zv::Vertex bar[4] = {{{x0, 0}, letterboxBottom, {0, 0}},
                                 {{x0, out.y}, letterboxTop, {0, 0}},
                                 {{x1, out.y}, letterboxTop, {0, 0}},
                                 {{x1, 0}, letterboxBottom, {0, 0}}};
            drawList_.AddTriangles(nullptr, bar, 4, idx, 6);
        }
    }
    pendingOut_ = out;
    ownMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - listStart).count();
    if (opts_.lazyFrames) {
        // The texture cache still lives frame by frame (uploads, evictions); the drawing waits
        // until a capture asks for the pixels.
        static const zv::DrawList nothing;
        renderer_->Submit(nothing, out);
        return;
    }
    // Only what changed since the last frame is drawn again (and presented).
    renderer_->DrawFrame(drawList_, out, letterboxBottom);
}

void App::drawPendingFrame() {
    if (!opts_.lazyFrames || frameSubmitted_ || !renderer_) return;
    frameSubmitted_ = true;
    renderer_->Clear(letterboxBottom);
    renderer_->Submit(drawList_, pendingOut_);
}

bool App::takeScreenshot(const std::string& path) {
    if (!capture_) {
        zv::Log::Error("APP: no screen to capture for \"" + path + "\"");
        ++screenshotFailures_;
        return false;
    }
    auto frame = capture_->CaptureFrame();
    if (!frame || !capture_->SavePng(*frame, path)) {
        ++screenshotFailures_;
        return false;
    }
    zv::Log::Message("APP: screenshot written to \"" + path + "\"");
    return true;
}

int App::Shutdown() {
    // A normal quit: the game's quit handlers, then every component's OnDisable (what the
    // game stores on leaving), then the save, then the teardown (OnDestroy, freeing).
    if (engine_ && quit_) {
        zv::SetQuitUnderway(true);
        appEvents_.onQuit.Raise();
        engine_->scene().DisableAll();
        if (onQuit) onQuit(*this);
    }
    engine_.reset();
    platform_.reset();
    return exitCode_;
}

int App::Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int rc = ParseArguments(args);
    if (rc >= 0) return rc;
    if (!Start()) {
        engine_.reset();
        platform_.reset();
        return 1;
    }
    while (RunFrame()) {
    }
    return Shutdown();
}

}  // namespace zevora
