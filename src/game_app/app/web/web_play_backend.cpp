// The browser build's store and services: the store is a whole-file store in the data
// folder, which the page keeps in IndexedDB (IDBFS, mirrored after every commit); the
// outside services are the browser's (platform/web/services/web_services.h).
#include <emscripten.h>

#include "app/play_backend.h"
#include "platform/log/log.h"
#include "platform/prefs/file_prefs.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/web/services/web_services.h"

namespace zevora {

std::unique_ptr<zv::IPrefs> OpenPrefsStore(const std::string& dataDir) {
    auto prefs = zv::FilePrefs::Open(dataDir + "/prefs.store");
    // The commit is in the page's memory; IndexedDB gets it in one transaction, so a reload
    // before that transaction ends keeps the previous save.
    prefs->onCommitted = [] { EM_ASM({ Module.zvPersist(); }); };
    return prefs;
}

namespace {

class WebPlayServices final : public PlayServices {
  public:
    WebPlayServices(const std::string& dataDir, const std::string& remoteConfig)
        : web_(dataDir, remoteConfig) {}
    zv::Services services() override { return web_.services(); }
    void Poll(zv::Ticks local) override { web_.notifications.Poll(local); }
    void Cancel() override { web_.remoteConfig.Cancel(); }

  private:
    zv::WebServices web_;
};

}  // namespace

std::unique_ptr<PlayServices> OpenPlayServices(const std::string& dataDir, const std::string& remoteConfig) {
    return std::make_unique<WebPlayServices>(dataDir, remoteConfig);
}

bool SimulateStoreWriteFailure(zv::IPrefs* store, const std::string& kind) {
    auto* file = dynamic_cast<zv::FilePrefs*>(store);
    if (file) return file->SimulateWriteFailure(kind);
    return zv::FilePrefs::IsWriteFailureKind(kind);
}

std::unique_ptr<zv::ICrashReporter> InstallCrashReporter(const std::string&) {
    return nullptr;
}

}  // namespace zevora
