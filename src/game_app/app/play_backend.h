// What the desktop and the browser builds of the game open differently: the preference
// store, the outside services a player uses, and the crash reporter. The desktop's are in
// desktop_play_backend.cpp (SQLite, the sandboxes); the browser's in web/web_play_backend.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/services.h"
#include "platform/time/clock.h"

namespace zv {
class IPrefs;
class ICrashReporter;
}  // namespace zv

namespace zevora {

class PlayServices {
  public:
    virtual ~PlayServices() = default;
    virtual zv::Services services() = 0;
    // Every pass of the loop: reminders that fell due on the wall clock (local time).
    virtual void Poll(zv::Ticks local) = 0;
    // Cuts off pending network work before the engine it would answer to goes.
    virtual void Cancel() = 0;
};

// The store in the data folder; null (logged) when it cannot be opened.
std::unique_ptr<zv::IPrefs> OpenPrefsStore(const std::string& dataDir);
// The services a player uses; `remoteConfig` is --remote-config's value.
std::unique_ptr<PlayServices> OpenPlayServices(const std::string& dataDir, const std::string& remoteConfig);
// For scripts and tests: every following save of `store` (when it is this build's kind of
// store) fails as a full disk ("full"), an unwritable file ("readonly") or a disk error
// ("io") would; "" lets saves work again. False for another word.
bool SimulateStoreWriteFailure(zv::IPrefs* store, const std::string& kind);
// Catches fatal errors from the first moment on; null when it cannot.
std::unique_ptr<zv::ICrashReporter> InstallCrashReporter(const std::string& dataDir);

}  // namespace zevora
