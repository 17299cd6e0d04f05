// The outside services the game talks to, wired by the app:
//   engine.SetService<zv::Services>(&services);
// and read by the game through zv::engine().service<zv::Services>(). A null pointer
// means the service is not available in this build (the game skips it).
#pragma once

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/app_open_ads.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/dependencies.h"
#include "platform/sdk/gallery.h"
#include "platform/sdk/notifications.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/store.h"
#include "platform/sdk/url_opener.h"

namespace zv {

struct Services {
    IAnalytics* analytics = nullptr;
    IAttribution* attribution = nullptr;
    ICrashReporter* crashes = nullptr;
    IRemoteConfig* remoteConfig = nullptr;
    IDependencyCheck* dependencies = nullptr;
    IAdMediation* ads = nullptr;
    IAppOpenAds* appOpenAds = nullptr;
    IConsent* consent = nullptr;
    IStore* store = nullptr;
    IGallery* gallery = nullptr;
    INotifications* notifications = nullptr;
    IReachability* reachability = nullptr;
    IUrlOpener* urlOpener = nullptr;
};

}  // namespace zv
