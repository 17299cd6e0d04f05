// The desktop's outside services, built on one data directory, for the app to wire:
//   zv::SandboxServices sandbox(dataDir, remoteConfigSource);
//   zv::Services services = sandbox.services();
//   engine.SetService<zv::Services>(&services);
// `remoteConfigSource` is a file path or an http(s) URL; empty means
// <dataDir>/remote_config.json. The ad network, app-open ads, consent, store and
// reachability follow <dataDir>/sandbox_settings.json (sandbox_settings.h). Declared-only
// services stay null for now.
// Declared after the engine it posts to, so that it goes away first.
#pragma once

#include <string>

#include "platform/sandbox/sandbox_ad_mediation.h"
#include "platform/sandbox/sandbox_analytics.h"
#include "platform/sandbox/sandbox_app_open_ads.h"
#include "platform/sandbox/sandbox_attribution.h"
#include "platform/sandbox/sandbox_consent.h"
#include "platform/sandbox/sandbox_crash_reporter.h"
#include "platform/sandbox/sandbox_dependency_check.h"
#include "platform/sandbox/sandbox_gallery.h"
#include "platform/sandbox/sandbox_notifications.h"
#include "platform/sandbox/sandbox_reachability.h"
#include "platform/sandbox/sandbox_remote_config.h"
#include "platform/sandbox/sandbox_settings.h"
#include "platform/sandbox/sandbox_store.h"
#include "platform/sandbox/sandbox_url_opener.h"
#include "platform/sdk/services.h"

namespace zv {

struct SandboxServices {
    explicit SandboxServices(const std::string& dataDir, const std::string& remoteConfigSource = {})
        : dependencies(dataDir),
          analytics(dataDir),
          attribution(dataDir),
          crashes(dataDir),
          remoteConfig(dataDir, remoteConfigSource),
          settings(SandboxSettings::Load(dataDir)),
          reachability(settings.network),
          ads(dataDir, settings),
          appOpenAds(settings),
          consent(dataDir, settings, &reachability),
          store(dataDir, settings, &reachability),
          notifications(dataDir) {}

    SandboxDependencyCheck dependencies;
    SandboxAnalytics analytics;
    SandboxAttribution attribution;
    SandboxCrashReporter crashes;
    SandboxRemoteConfig remoteConfig;
    SandboxSettings settings;
    SandboxReachability reachability;
    SandboxAdMediation ads;
    SandboxAppOpenAds appOpenAds;
    SandboxConsent consent;
    SandboxStore store;
    SandboxNotifications notifications;
    SandboxGallery gallery;
    SandboxUrlOpener urlOpener;

    Services services() {
        Services s;
        s.analytics = &analytics;
        s.attribution = &attribution;
        s.crashes = &crashes;
        s.remoteConfig = &remoteConfig;
        s.dependencies = &dependencies;
        s.ads = &ads;
        s.appOpenAds = &appOpenAds;
        s.consent = &consent;
        s.store = &store;
        s.reachability = &reachability;
        s.notifications = &notifications;
        s.gallery = &gallery;
        s.urlOpener = &urlOpener;
        return s;
    }
};

}  // namespace zv
