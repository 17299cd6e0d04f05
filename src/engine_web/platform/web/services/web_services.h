// The browser's outside services, on the data folder the page keeps in IndexedDB: the
// desktop's sandboxes where a page can run them (ads, app-open ads, consent and the store
// drawn by the game; analytics and attribution lines in the data folder, which the page
// offers as downloads; the reminders' schedule), the browser's own for the rest (remote
// settings over HTTP, the photo as a PNG download, notifications with permission, tabs,
// reachability). No crash reporter: a page has no signals to catch.
#pragma once

#include <string>

#include "platform/sandbox/sandbox_ad_mediation.h"
#include "platform/sandbox/sandbox_analytics.h"
#include "platform/sandbox/sandbox_app_open_ads.h"
#include "platform/sandbox/sandbox_attribution.h"
#include "platform/sandbox/sandbox_consent.h"
#include "platform/sandbox/sandbox_dependency_check.h"
#include "platform/sandbox/sandbox_notifications.h"
#include "platform/sandbox/sandbox_settings.h"
#include "platform/sandbox/sandbox_store.h"
#include "platform/sdk/services.h"
#include "platform/web/services/web_gallery.h"
#include "platform/web/services/web_page_services.h"
#include "platform/web/services/web_remote_config.h"

namespace zv {

struct WebServices {
    WebServices(const std::string& dataDir, const std::string& remoteConfigSource)
        : dependencies(dataDir),
          analytics(dataDir),
          attribution(dataDir),
          remoteConfig(remoteConfigSource),
          settings(SandboxSettings::Load(dataDir)),
          reachability(settings.network),
          ads(dataDir, settings),
          appOpenAds(settings),
          consent(dataDir, settings, &reachability),
          store(dataDir, settings, &reachability),
          notifications(dataDir, std::make_unique<WebNotifier>()) {}

    SandboxDependencyCheck dependencies;
    SandboxAnalytics analytics;
    SandboxAttribution attribution;
    WebRemoteConfig remoteConfig;
    SandboxSettings settings;
    WebReachability reachability;
    SandboxAdMediation ads;
    SandboxAppOpenAds appOpenAds;
    SandboxConsent consent;
    SandboxStore store;
    SandboxNotifications notifications;
    WebGallery gallery;
    WebUrlOpener urlOpener;

    Services services() {
        Services s;
        s.analytics = &analytics;
        s.attribution = &attribution;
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
