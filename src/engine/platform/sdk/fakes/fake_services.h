// Every scriptable fake in one place, for tests and the automation script:
//   zv::FakeServices fakes;
//   zv::Services services = fakes.services();
//   engine.SetService<zv::Services>(&services);
//   fakes.Command({"fake", "remoteconfig", "succeed", "{\"ORDER_ITEM\":1}"}, &error);
// Services: dependencies, analytics, attribution, crashes, remoteconfig, notifications,
// gallery, url, ads, appopen, consent, store, network. The services not faked yet stay null
// in services().
// The fakes may outlive one run of the game (a restart in the same process): Rebind()
// drops what belonged to the old run, empties the event sinks and the remote settings, and
// keeps the scripted ad, consent, store and network behaviour and the store account, as a
// device keeps its network and its store account.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/fakes/fake_ad_mediation.h"
#include "platform/sdk/fakes/fake_analytics.h"
#include "platform/sdk/fakes/fake_app_open_ads.h"
#include "platform/sdk/fakes/fake_attribution.h"
#include "platform/sdk/fakes/fake_consent.h"
#include "platform/sdk/fakes/fake_crash_reporter.h"
#include "platform/sdk/fakes/fake_dependency_check.h"
#include "platform/sdk/fakes/fake_gallery.h"
#include "platform/sdk/fakes/fake_notifications.h"
#include "platform/sdk/fakes/fake_reachability.h"
#include "platform/sdk/fakes/fake_remote_config.h"
#include "platform/sdk/fakes/fake_store.h"
#include "platform/sdk/fakes/fake_url_opener.h"
#include "platform/sdk/services.h"

namespace zv {

struct FakeServices {
    FakeDependencyCheck dependencies;
    FakeAnalytics analytics;
    FakeAttribution attribution;
    FakeCrashReporter crashes;
    FakeRemoteConfig remoteConfig;
    FakeAdMediation ads;
    FakeAppOpenAds appOpenAds;
    FakeConsent consent;
    FakeStore store;
    FakeReachability reachability;

    void Rebind();
    FakeNotifications notifications;
    FakeGallery gallery;
    FakeUrlOpener urlOpener;

    Services services();
    // `words` is "[fake] SERVICE WORDS…"; an unknown service is an error naming it.
    bool Command(const std::vector<std::string>& words, std::string* error);
    // Every fake's state by service name (for the script's state dump).
    nlohmann::ordered_json State() const;
};

}  // namespace zv
