// The application as a player (and the automation script) meets it: command line, the
// headless backend, taps through the whole frame, quitting.
#include "app/app.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/sdk_test_support.h"

namespace {

struct Result {
    int exitCode;
    std::string out;
};

// Runs the game binary; stderr is folded into the output when asked.
Result run(const std::string& args, bool withStderr = false) {
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + ZEVORA_TEST_BINARY + " " + args +
                      (withStderr ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, {}};
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string tempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("zevora_app_test_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(AppCommandLineTest, HelpVersionAndBadOptions) {
    Result help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt :
         {"--help", "--version", "--data-dir DIR", "--content-dir DIR", "--window WxH", "--tablet",
          "--headless", "--seed N", "--screenshot-at SECONDS FILE", "--frames N"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;

    Result version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("zevora ") + ZEVORA_VERSION + "\n");

    for (const char* bad :
         {"--bogus", "--frames", "--frames x", "--window 12", "--seed -3", "--screenshot-at 1"}) {
        Result r = run(bad, true);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.out.find("Usage: zevora"), std::string::npos) << bad;
    }
    EXPECT_EQ(run("--bogus").out, "") << "usage goes to stderr";
}

// What cannot be meant is refused before the game starts, naming the option.
TEST(AppCommandLineTest, RefusesScriptFoldersEndlessWaitsLooseClocksAndEmptyFolders) {
    std::string dir = tempDir("refusals");
    struct Case {
        std::string args;
        const char* error;
    };
    const Case cases[] = {
        {"--headless --data-dir " + dir + " --script " + dir, "is not a regular file"},
        {"--headless --data-dir " + dir + " --screenshot-at inf " + dir + "/x.png",
         "--screenshot-at wants seconds"},
        {"--headless --data-dir " + dir + " --screenshot-at nan " + dir + "/x.png",
         "--screenshot-at wants seconds"},
        {"--headless --data-dir " + dir + " --clock 2024-12-24T18:00:00garbage --frames 1",
         "--clock wants a local time"},
        {"--headless --data-dir " + dir + " --clock 2024-1-2T3:4:5 --frames 1", "--clock wants a local time"},
        {"--headless --data-dir \"\" --frames 1", "--data-dir wants a folder"},
        {"--lazy-frames --data-dir " + dir + " --frames 1", "--lazy-frames needs --headless"},
        {"--kept-frame --data-dir " + dir + " --frames 1", "--kept-frame needs --headless"},
        {"--headless --kept-frame --lazy-frames --data-dir " + dir + " --frames 1", "exclude each other"},
    };
    for (const Case& c : cases) {
        Result r = run(c.args, true);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.out.find(c.error), std::string::npos) << c.args << "\n" << r.out;
    }
    std::filesystem::remove_all(dir);
}

// A screenshot that cannot be written stops the script with exit code 1, naming the line.
TEST(AppCommandLineTest, AFailedScriptScreenshotExitsOne) {
    std::string dir = tempDir("shotfail");
    std::ofstream(dir + "/s.txt") << "wait 0.1\nscreenshot /no/such/dir/x.png\nwait 0.1\n";
    Result r = run("--headless --data-dir " + dir + "/data --script " + dir + "/s.txt", true);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("script line 2: the screenshot \"/no/such/dir/x.png\" could not be written"),
              std::string::npos)
        << r.out;
    std::filesystem::remove_all(dir);
}

// A remote-settings server that never answers does not hold the quit: the fetch is cut
// off with one line and the game exits, its store saved. The cancel line (rather than the
// transfer's own timeout) shows the quit did not wait on the network; a quit that hung would
// run into the test's time limit.
TEST(AppCommandLineTest, QuitDoesNotWaitForAPendingRemoteFetch) {
    zv::sdktest::SilentServer silent;
    std::string dir = tempDir("rcquit");
    Result r = run(
        "--headless --data-dir " + dir + " --remote-config " + silent.url("/rc.json") + " --frames 60", true);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("REMOTE CONFIG: the game is quitting; the pending fetch was cancelled"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.db")) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(AppCommandLineTest, HeadlessScreenshotShowsTheCanvas) {
    std::string dir = tempDir("shot");
    std::string png = dir + "/out.png";
    Result r = run("--headless --data-dir " + dir + " --screenshot-at 0.5 " + png, true);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    zv::Log::SetEchoToStderr(false);
    auto img = zv::LoadRgbaPng(png);
    zv::Log::SetEchoToStderr(true);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 960);
    // The pastel backdrop: light, pinker at the top than at the bottom.
    const uint8_t* top = &img->pixels[(10 * 540 + 270) * 4];
    const uint8_t* bottom = &img->pixels[(950 * 540 + 270) * 4];
    EXPECT_GT(top[0], 200);
    EXPECT_GT(top[0], bottom[0]);
    EXPECT_GT(bottom[2], top[2]);
    std::filesystem::remove_all(dir);

    Result tablet = run("--headless --tablet --frames 2 --data-dir " + dir);
    EXPECT_EQ(tablet.exitCode, 0);
}

// Lazy frames draw only what is read, and what is read is the frame every-frame drawing
// shows: the same pixels, a few seconds into the first level (textures loaded, things moving).
// So is a kept frame, redrawn only where it changed as a window's is.
TEST(AppCommandLineTest, LazyAndKeptFramesShowTheFrameEveryFrameDrawingShows) {
    std::string dir = tempDir("lazy");
    const char* modes[3] = {"", " --lazy-frames", " --kept-frame"};
    std::shared_ptr<zv::Texture> shots[3];
    for (int m = 0; m < 3; ++m) {
        std::string png = dir + "/shot" + std::to_string(m) + ".png";
        Result r =
            run(std::string("--headless") + modes[m] + " --data-dir " + dir + "/data" + std::to_string(m) +
                    " --seed 7 --clock 2026-06-15T10:00:00 --screenshot-at 6.5 " + png,
                true);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        zv::Log::SetEchoToStderr(false);
        shots[m] = zv::LoadRgbaPng(png);
        zv::Log::SetEchoToStderr(true);
        ASSERT_NE(shots[m], nullptr);
        EXPECT_EQ(shots[0]->width, shots[m]->width);
        EXPECT_EQ(shots[0]->height, shots[m]->height);
    }
    EXPECT_TRUE(shots[0]->pixels == shots[1]->pixels) << "the lazy frame differs from the drawn one";
    EXPECT_TRUE(shots[0]->pixels == shots[2]->pixels) << "the kept frame differs from the drawn one";
    std::filesystem::remove_all(dir);
}

class AppTest : public ::testing::Test {
  protected:
    AppTest() : dir(tempDir("inproc")) { zv::Log::SetEchoToStderr(false); }
    ~AppTest() override {
        zv::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_F(AppTest, InjectedTapsClickThroughTheWholeFrameAndQuitRunsTheHooks) {
    zevora::App app;
    ASSERT_EQ(app.ParseArguments({"--headless", "--data-dir", dir, "--window", "360x640", "--seed", "9"}),
              -1);
    int clicks = 0, built = 0, quits = 0;
    zv::Connections listening;
    zv::Button* button = nullptr;
    app.onBuild = [&](zv::Engine& e, zevora::App& a) {
        ++built;
        EXPECT_EQ(&a, e.service<zevora::App>());
        EXPECT_NE(e.service<zv::IScreenCapture>(), nullptr);
        zv::SceneObject* o = e.scene().CreateObject("play");
        o->rect().Place(zv::AnchorPreset::MiddleCenter, {0, 0}, {400, 200});
        o->AddComponent<zv::Image>();
        button = o->AddComponent<zv::Button>();
        listening += button->onClick.Subscribe([&] { ++clicks; });
    };
    app.onQuit = [&](zevora::App&) { ++quits; };
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(built, 1);
    // 360 pixels wide, matched on width: the canvas is 1080 wide and 3 units per pixel.
    EXPECT_NEAR(app.engine().scene().canvasSize().x, 1080, 1e-2f);
    EXPECT_NEAR(app.engine().scene().canvasSize().y, 1920, 1e-2f);

    using T = zv::PlatformEventType;
    app.InjectPointerAtCanvas(T::PointerDown, {540, 960});
    app.InjectPointerAtCanvas(T::PointerUp, {540, 960});
    app.InjectPointerAtCanvas(T::PointerDown, {540, 960});
    app.InjectPointerAtCanvas(T::PointerUp, {540, 960});
    app.InjectPointerAtCanvas(T::PointerDown, {100, 100});  // off the button
    app.InjectPointerAtCanvas(T::PointerUp, {100, 100});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(clicks, 2) << "two taps, one per frame";

    // Mouse and touch never mix: a mouse release does not end a touch press.
    app.InjectPointerAtCanvas(T::PointerDown, {540, 960}, zv::PointerSource::Touch);
    app.InjectPointerAtCanvas(T::PointerUp, {540, 960}, zv::PointerSource::Mouse);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_TRUE(app.engine().input().pointerHeld());
    app.InjectPointerAtCanvas(T::PointerUp, {540, 960}, zv::PointerSource::Touch);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(clicks, 3);

    std::vector<bool> pauses;
    listening += app.appEvents().onPause.Subscribe([&](bool p) { pauses.push_back(p); });
    app.InjectEvent({T::Pause, {}, {}});
    app.InjectEvent({T::Pause, {}, {}});
    app.InjectEvent({T::Resume, {}, {}});
    ASSERT_TRUE(app.RunFrame());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    // The game's photo: captured from an end-of-frame routine, as the frame looks.
    std::string png = dir + "/shot.png";
    app.RequestScreenshot(png);
    ASSERT_TRUE(app.RunFrame());
    EXPECT_TRUE(std::filesystem::exists(png));

    app.InjectEvent({T::Quit, {}, {}});
    EXPECT_FALSE(app.RunFrame());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(AppTest, FixedStepClockAndFrameLimitInHeadlessRuns) {
    zevora::App app;
    ASSERT_EQ(app.ParseArguments({"--headless", "--data-dir", dir, "--frames", "30"}), -1);
    ASSERT_TRUE(app.Start());
    ASSERT_NE(app.manualClock(), nullptr);
    int frames = 0;
    while (app.RunFrame()) ++frames;
    EXPECT_EQ(frames + 1, 30);
    EXPECT_NEAR(app.engine().time().unscaledTime(), 0.5, 1e-6);
    EXPECT_EQ(app.Shutdown(), 0);
}

}  // namespace
