// The desktop's outside services, built on one data directory, for the app to wire:
//   zv::SandboxServices sandbox(dataDir, remoteConfigSource);
//   zv::Services services = sandbox.services();
//   engine.SetService<zv::Services>(&services);
// `remoteConfigSource` is a file path or an http(s) URL; empty means
// <dataDir>/remote_config.json. A service without a sandbox stays null.
// Declared after the engine it posts to, so that it goes away first.
#pragma once

#include <string>

#include "platform/sandbox/sandbox_analytics.h"
#include "platform/sandbox/sandbox_attribution.h"
#include "platform/sandbox/sandbox_crash_reporter.h"
#include "platform/sandbox/sandbox_dependency_check.h"
#include "platform/sandbox/sandbox_gallery.h"
#include "platform/sandbox/sandbox_remote_config.h"
#include "platform/sandbox/sandbox_url_opener.h"
#include "platform/sdk/services.h"

namespace zv {

struct SandboxServices {
    explicit SandboxServices(const std::string& dataDir, const std::string& remoteConfigSource = {})
        : dependencies(dataDir),
          analytics(dataDir),
          attribution(dataDir),
          crashes(dataDir),
          remoteConfig(dataDir, remoteConfigSource) {}

    SandboxDependencyCheck dependencies;
    SandboxAnalytics analytics;
    SandboxAttribution attribution;
    SandboxCrashReporter crashes;
    SandboxRemoteConfig remoteConfig;
    SandboxGallery gallery;
    SandboxUrlOpener urlOpener;

    Services services() {
        Services s;
        s.analytics = &analytics;
        s.attribution = &attribution;
        s.crashes = &crashes;
        s.remoteConfig = &remoteConfig;
        s.dependencies = &dependencies;
        s.gallery = &gallery;
        s.urlOpener = &urlOpener;
        return s;
    }
};

}  // namespace zv
