// The game on top of the App: preference store, outside services, audio, content, the
// scene, app events, and a clean teardown. It also runs the automation script (--script)
// and can restart the game in the same process on the same data directory, as a player
// who closes and reopens the app would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/time/clock.h"

namespace zv {
class IPrefs;
class AudioSystem;
struct FakeServices;
class DataFolderLock;
class ICrashReporter;
struct Services;
}  // namespace zv

namespace zevora {

struct GameChannels;
class PlayServices;

class GameApp {
  public:
    // Arguments without the program name.
    explicit GameApp(std::vector<std::string> args);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Parses, starts, runs (frames or the script) and shuts down; the exit code.
    int Run();

    // -1: go on; otherwise the exit code (usage errors, --help).
    int Parse();
    // A fresh App, engine and game. False when it cannot run.
    bool Start();
    // A normal quit (the store is saved) and teardown; returns the App's exit code.
    int Stop();
    // Stop and Start again; the wall clock carries on where it was, moved by
    // `closedSeconds` while the game is closed.
    bool Restart(double closedSeconds = 0);

    App& app() { return *app_; }
    bool running() const { return app_ && app_->started(); }
    zv::IPrefs& prefs();
    // Present when the outside services are the fakes (script runs, unless --services
    // sandbox; or --services fake).
    bool usesFakes() const;
    zv::FakeServices* fakes() { return fakes_.get(); }
    const std::string& scriptPath() const { return script_; }
    // Makes the store's saves fail as a full disk ("full"), a file that cannot be written
    // ("readonly") or a disk error ("io") would, from now on and across restarts, as a
    // device keeps its disk; "" lets them work again. False for another word.
    bool SimulateSaveFailure(const std::string& kind);
    bool headless() const;

  private:
    void addOptions(App& app);
    void build(zv::Engine& engine, App& app);
    void teardownServices();

    // Catches fatal signals from the first moment of the process on; reports go to the
    // data directory's crashes/ folder.
    void installCrashReporter();

    std::vector<std::string> args_;
    std::string dataDirOption_;
    std::unique_ptr<zv::ICrashReporter> crashReporter_;
    std::string remoteConfig_;
    std::string script_;
    enum class ServicesChoice { Default, Fake, Sandbox };
    ServicesChoice servicesChoice_ = ServicesChoice::Default;
    bool hasClock_ = false;
    std::string saveFailure_;
    zv::Ticks clockLocal_ = 0;
    bool carryClock_ = false;
    int runs_ = 0;
    zv::Ticks carriedUtc_ = 0;

    std::unique_ptr<zv::DataFolderLock> folderLock_;
    std::unique_ptr<App> app_;
    std::unique_ptr<zv::IPrefs> prefs_;
    std::unique_ptr<PlayServices> sandbox_;
    std::unique_ptr<zv::FakeServices> fakes_;
    std::unique_ptr<zv::Services> services_;
    std::unique_ptr<zv::AudioSystem> audio_;
    zv::Connection pauseConnection_;  // the app's pause holds the audio
};

}  // namespace zevora
