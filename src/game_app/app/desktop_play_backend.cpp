/*
 * Supplies the desktop's preference store, outside services and crash reporter behind the
 * interfaces the game works with, using SQLite and the sandbox services.
 */
#include "app/play_backend.h"
#include "platform/app/paths.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/sandbox/sandbox_services.h"

namespace zevora {

namespace {

class DesktopPlayServices final : public PlayServices {
  public:
    DesktopPlayServices(const std::string& dataDir, const std::string& remoteConfig)
        : sandbox_(dataDir, remoteConfig) {}
    zv::Services services() override { return sandbox_.services(); }
    void Poll(zv::Ticks local) override { sandbox_.notifications.Poll(local); }
    void Cancel() override { sandbox_.remoteConfig.Cancel(); }

  private:
    zv::SandboxServices sandbox_;
};

}  // namespace

std::unique_ptr<zv::IPrefs> OpenPrefsStore(const std::string& dataDir) {
    return zv::SqlitePrefs::Open(zv::PrefsPath(dataDir));
}

std::unique_ptr<PlayServices> OpenPlayServices(const std::string& dataDir, const std::string& remoteConfig) {
    return std::make_unique<DesktopPlayServices>(dataDir, remoteConfig);
}

bool SimulateStoreWriteFailure(zv::IPrefs* store, const std::string& kind) {
    // The store may be another kind, such as the in-memory fallback. Then nothing is made to fail,
    // but the word is still checked, so an unknown one gives false either way.
    auto* sqlite = dynamic_cast<zv::SqlitePrefs*>(store);
    if (sqlite) return sqlite->SimulateWriteFailure(kind);
    return zv::SqlitePrefs::IsWriteFailureKind(kind);
}

std::unique_ptr<zv::ICrashReporter> InstallCrashReporter(const std::string& dataDir) {
    auto reporter = std::make_unique<zv::SandboxCrashReporter>();
    // A null result means no reporter; the caller has to test for it before use.
    if (!reporter->Install(dataDir)) return nullptr;
    return reporter;
}

}  // namespace zevora
