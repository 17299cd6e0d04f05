/*
 * Owns one run of the game after another inside a single process. Run parses the arguments, reads
 * the script, installs the crash reporter, starts the App, then plays frames or the script and
 * stops. The App calls back into build, which opens the store, the services and the audio and then
 * builds the scene. The engine gets plain pointers to members of this class, so the App is shut
 * down before those members are released. The folder lock, the crash reporter, the fakes and the
 * carried clock outlast a restart; the rest is made anew.
 */
#include "app/game_app.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/lookbook.h"
#include "app/play_backend.h"
#include "app/script_host.h"
#include "content/game_data.h"
#include "content/run_statics.h"
#include "content/sound_resources.h"
#include "event/noel_event_popup.h"
#include "flow/detect_device_ipad.h"
#include "platform/app/data_folder_lock.h"
#include "platform/app/paths.h"
#include "platform/app/platform.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/unsaved_report.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/fakes/fake_services.h"
#include "platform/skeleton/skeleton_data.h"
#include "scene/build_context.h"
#include "scene/screens.h"
#include "services/ab_test_manager.h"

namespace zevora {

GameApp::GameApp(std::vector<std::string> args) : args_(std::move(args)) {}

GameApp::~GameApp() {
    if (running()) Stop();
}

bool GameApp::headless() const {
    // False as well while there is no App, before Start and after Stop.
    return app_ && app_->options().headless;
}

bool GameApp::usesFakes() const {
    if (servicesChoice_ == ServicesChoice::Default) return !script_.empty();
    return servicesChoice_ == ServicesChoice::Fake;
}

zv::IPrefs& GameApp::prefs() {
    return *prefs_;
}

void GameApp::addOptions(App& app) {
    RegisterLookbookOption(app);
    app.AddOption({"--remote-config",
                   {"PATH|URL"},
                   "where the desktop's remote settings come from",
                   [this](App&, const std::vector<std::string>& v) {
                       remoteConfig_ = v[0];
                       return std::string();
                   }});
    app.AddOption({"--script",
                   {"FILE|-"},
                   "run an automation script (- reads standard input); needs --headless",
                   [this](App&, const std::vector<std::string>& v) {
                       script_ = v[0];
                       return std::string();
                   }});
    app.AddOption({"--services",
                   {"fake|sandbox"},
                   "outside services of a run: the desktop sandboxes (play runs) or the scriptable fakes "
                   "(the default with --script)",
                   [this](App&, const std::vector<std::string>& v) {
                       if (v[0] == "fake")
                           servicesChoice_ = ServicesChoice::Fake;
                       else if (v[0] == "sandbox")
                           servicesChoice_ = ServicesChoice::Sandbox;
                       else
                           return std::string("--services wants fake or sandbox");
                       return std::string();
                   }});
    app.AddOption({"--clock",
                   {"YYYY-MM-DDTHH:MM:SS"},
                   "start the manual clock at this local time",
                   [this](App& a, const std::vector<std::string>& v) {
                       auto t = ParseCalendarTime(v[0]);
                       if (!t) return std::string("--clock wants a local time like 2024-12-24T18:00:00");
                       hasClock_ = true;
                       clockLocal_ = *t;
                       // The time is applied in build, and only if the App has a manual clock, so
                       // the option switches to that kind too.
                       a.options().clock = ClockKind::Manual;
                       return std::string();
                   }});
}

int GameApp::Parse() {
    // A throwaway App checks the arguments before anything starts. The option handlers write into
    // this object, so the script path and the services choice remain after the probe is gone.
    // Start parses the same arguments again for the real App.
    App probe;
    addOptions(probe);
    int rc = probe.ParseArguments(args_);
    if (rc >= 0) return rc;
    dataDirOption_ = probe.options().dataDir;
    if (!script_.empty() && !probe.options().headless) {
        std::fprintf(stderr, "zevora: --script needs --headless\n");
        return 2;
    }
    return -1;
}

bool GameApp::Start() {
    app_ = std::make_unique<App>();
    addOptions(*app_);
    if (app_->ParseArguments(args_) >= 0) return false;
    app_->options().run = runs_++;
    // One game per data folder, held across restarts until this game ends.
    if (!folderLock_) {
        std::string dir = zv::PrepareDataDirectory(app_->options().dataDir);
        bool busy = false;
        folderLock_ = zv::DataFolderLock::Acquire(dir, &busy);
        if (busy) {
            std::fprintf(stderr, "zevora: the game is already running on the data folder %s\n", dir.c_str());
            zv::Log::Error("APP: the game is already running on the data folder " + dir);
            // Without an App, running() is false and a later Stop returns at once.
            app_.reset();
            return false;
        }
    }
    // The lookbook (a review tool) builds its own scene instead of the game.
    if (!app_->onBuild) app_->onBuild = [this](zv::Engine& e, App& a) { build(e, a); };
    app_->beforeUpdate = [this](App& a) {
        // Unscaled time, so a slowed or stopped game clock does not slow the audio's update.
        if (audio_) audio_->Update(a.engine().time().unscaledDeltaTime());
    };
    app_->onPoll = [this](App& a) {
        // Reminders fall due on the wall clock, also while the window is minimised.
        if (sandbox_) {
            // The offset is asked for this very instant, because it can change with daylight
            // saving; Poll expects local time.
            zv::Ticks utc = a.clock().utcNow();
            sandbox_->Poll(utc + a.clock().localOffset(utc));
        }
    };
    app_->onQuit = [this](App&) {
        // The last try; what still cannot be written is named in the log, never dropped
        // without a word.
        if (!prefs_ || prefs_->Save()) return;
        for (const std::string& line : zv::DescribeUnsaved(*prefs_)) zv::Log::Error(line);
    };
    if (!app_->Start()) {
        // The build may have opened the store and the services before the start failed, so they
        // are released here.
        teardownServices();
        return false;
    }
    return true;
}

void GameApp::build(zv::Engine& e, App& a) {
    // The clock first: everything after reads the wall clock.
    if (zv::ManualClock* m = a.manualClock()) {
        if (carryClock_)
            m->SetUtc(carriedUtc_);
        else if (hasClock_)
            m->SetLocal(clockLocal_);
    }
    // Good for one build; Restart sets it again when it is needed.
    carryClock_ = false;

    std::string dataDir = a.dataDir();
    auto stored = OpenPrefsStore(dataDir);
    if (stored) {
        prefs_ = std::move(stored);
    } else {
        zv::Log::Error("PREFS: cannot open the store in \"" + dataDir +
                       "\" - this run keeps its progress in memory");
        prefs_ = std::make_unique<zv::MemoryPrefs>();
    }
    // A reopened store knows nothing of an earlier simulated failure, so the remembered word is
    // applied to it again.
    SimulateStoreWriteFailure(prefs_.get(), saveFailure_);
    e.SetPrefs(prefs_.get());

    services_ = std::make_unique<zv::Services>();
    // A build without play services (the browser's, for now) plays with the fakes.
    if (!usesFakes()) sandbox_ = OpenPlayServices(dataDir, remoteConfig_);
    // `sandbox_` is null when the fakes were chosen and also when the platform offers no services;
    // both cases go on with the fakes.
    if (sandbox_) {
        *services_ = sandbox_->services();
        // The reporter installed at process start, not a second one per game.
        if (crashReporter_) services_->crashes = crashReporter_.get();
    } else {
        // A restart keeps the fakes (the store account, the scripted network) for the new run.
        if (fakes_)
            fakes_->Rebind();
        else
            fakes_ = std::make_unique<zv::FakeServices>();
        *services_ = fakes_->services();
    }
    // The engine receives a bare pointer, so `services_` has to live until the App has shut down.
    e.SetService<zv::Services>(services_.get());

    std::unique_ptr<zv::IAudioDevice> device;
    if (!a.options().headless && a.platform()) {
        device = a.platform()->CreateAudioDevice();
        if (!device) zv::Log::Warning("AUDIO: no audio output; the game runs silent");
    }
    // The audio system is created even when `device` is null, as in a headless run.
    audio_ = zv::CreateAudioSystem(std::move(device), a.contentDir());
    // Minimised or sent to the background: the music and the effects hold until it is back.
    pauseConnection_ = a.appEvents().onPause.Subscribe([this](bool paused) {
        if (audio_) audio_->SetPaused(paused);
    });

    std::string contentDir = a.contentDir();
    RegisterGameData(e.resources(), contentDir + "/data");
    RegisterSoundResources(e.resources(), contentDir);
    for (const char* name : {"character", "sheep"}) {
        std::string path = contentDir + "/art/" + name + ".skel.json";
        zv::Resources* res = &e.resources();
        // The loader holds its own copy of the path, since it can be called long after this pass
        // of the loop has ended.
        e.resources().Register<zv::SkeletonData>(name, [path, res]() {
            std::string error;
            auto data = zv::SkeletonData::LoadFile(path, res, &error);
            if (!data) zv::Log::Error("CONTENT: skeleton \"" + path + "\" cannot be loaded: " + error);
            return data;
        });
    }

    // A restart stays in the same process, so static state from the last run would otherwise reach
    // the new one. Stop resets it as well.
    RunStatics::ResetAll();
    e.time().SetTargetFrameRate(ABTestManager::TARGET_FRAME_RATE());

    BuildContext ctx{e, GameChannels{}, e.resources().Load<DataTable>("Tuning"), false};
    zv::Camera& cam = a.camera();
    // Taken from the camera's shape and set before BuildGame receives the context, which starts
    // out as not a tablet.
    ctx.tablet = DetectDeviceIpad::IsTabletAspect(cam.aspect());
    BuildGame(ctx);
}

bool GameApp::SimulateSaveFailure(const std::string& kind) {
    // An unknown word returns before it is stored, so `saveFailure_` holds just words that build
    // can apply again.
    if (!SimulateStoreWriteFailure(prefs_.get(), kind)) return false;
    saveFailure_ = kind;
    return true;
}

void GameApp::installCrashReporter() {
    // Needs the folder that Parse found, and has to run before Start, as build hands this reporter
    // to the services.
    crashReporter_ = InstallCrashReporter(zv::PrepareDataDirectory(dataDirOption_));
}

void GameApp::teardownServices() {
    // The scene is gone by now; nothing reaches the services any more.
    if (sandbox_) sandbox_->Cancel();
    // The fakes, the crash reporter and the folder lock are left out on purpose of a restart:
    // Start and build use them again.
    audio_.reset();
    sandbox_.reset();
    services_.reset();
    prefs_.reset();
}

int GameApp::Stop() {
    if (!app_) return 0;
    if (app_->started()) {
        // The clock belongs to the App, so its time is noted before the App goes.
        if (zv::ManualClock* m = app_->manualClock()) carriedUtc_ = m->utcNow();
        // A quit already asked for keeps its own exit code; only otherwise is 0 requested.
        if (!app_->quitRequested()) app_->RequestQuit(0);
    }
    // A pending remote fetch is cut off before the engine it would answer to goes.
    if (sandbox_) sandbox_->Cancel();
    // The store and the services must still exist during this call, because the engine points at
    // both. They are released after the App is gone.
    int rc = app_->Shutdown();
    app_.reset();
    RunStatics::ResetAll();
    teardownServices();
    return rc;
}

bool GameApp::Restart(double closedSeconds) {
    // Has to be read before Stop, which drops the App and its clock.
    bool manual = app_ && app_->manualClock();
    Stop();
    // With a manual clock, Stop has just noted the time, and 3600 closed seconds move it on by an
    // hour; a negative number moves it back. Under the system clock the sum is not used.
    carryClock_ = manual;
    if (closedSeconds != 0)
        carriedUtc_ += static_cast<zv::Ticks>(closedSeconds * static_cast<double>(zv::kTicksPerSecond));
    return Start();
}

int GameApp::Run() {
    int rc = Parse();
    if (rc >= 0) return rc;
    std::string scriptText;
    if (!script_.empty()) {
        std::stringstream ss;
        if (script_ == "-") {
            ss << std::cin.rdbuf();
        } else {
            std::string text, why;
            if (!zv::ReadRegularFile(script_, text, &why)) {
                std::fprintf(stderr, "zevora: cannot read the script: %s\n", why.c_str());
                return 2;
            }
            ss << text;
        }
        scriptText = ss.str();
    }
    ScriptParseResult parsed;
    if (!script_.empty()) {
        // Parsed before Start, so a mistake in the script returns 2 with no store opened and no
        // folder locked.
        parsed = ParseScript(scriptText);
        if (!parsed.ok()) {
            std::fprintf(stderr, "zevora: script %s\n", parsed.error.c_str());
            return 2;
        }
    }
    installCrashReporter();
    if (!Start()) return 1;
    if (script_.empty()) {
        while (app_->RunFrame()) {
        }
        return Stop();
    }
    ScriptHost host(*this);
    ScriptRunner runner(host, std::cout);
    std::string error;
    bool ok = runner.Run(parsed.commands, &error);
    std::cout.flush();
    // Stops after a failed script too, so the game still quits in the normal way. The failure then
    // returns 1 whatever code the stop gave.
    int stopRc = Stop();
    if (!ok) {
        std::fprintf(stderr, "zevora: script %s\n", error.c_str());
        return 1;
    }
    return stopRc;
}

}  // namespace zevora
