/*
 * Owns the fakes, hands them to the game as a table of pointers, and routes script words to the
 * one they name. services() points into this object, so it must stay alive and in place while the
 * table is in use. Rebind changes the fakes in place, which keeps those pointers valid across
 * runs. Command and State use the same kName constants, so a service has one name in both.
 */
#include "platform/sdk/fakes/fake_services.h"

#include "platform/sdk/fakes/fake_words.h"

namespace zv {

Services FakeServices::services() {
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

void FakeServices::Rebind() {
    // The event sinks and the remote settings start fresh with each run, as before.
    dependencies = FakeDependencyCheck();
    // Assigning a fresh object also replaces its private state. For the dependency check and the
    // remote config that includes the lifetime token, so answers queued by the old run are
    // dropped.
    analytics = FakeAnalytics();
    attribution = FakeAttribution();
    crashes = FakeCrashReporter();
    remoteConfig = FakeRemoteConfig();
    gallery = FakeGallery();
    urlOpener = FakeUrlOpener();
    // These fakes have their own Rebind because part of their state has to survive. Reachability
    // and notifications are not touched here and carry over as they are.
    ads.Rebind();
    appOpenAds.Rebind();
    consent.Rebind();
    store.Rebind();
}

bool FakeServices::Command(const std::vector<std::string>& words, std::string* error) {
    // The leading "fake" is optional: {"fake", "store", "forget"} and {"store", "forget"} both
    // reach the store with {"forget"}. An empty list and a lone "fake" both fail the size check
    // below.
    size_t i = (!words.empty() && words[0] == "fake") ? 1 : 0;
    if (i >= words.size()) return fake_words::Fail(error, "fake: missing a service name");
    const std::string& name = words[i];
    std::vector<std::string> rest(words.begin() + static_cast<long>(i) + 1, words.end());
    if (name == FakeDependencyCheck::kName) return dependencies.Command(rest, error);
    if (name == FakeAnalytics::kName) return analytics.Command(rest, error);
    if (name == FakeAttribution::kName) return attribution.Command(rest, error);
    if (name == FakeCrashReporter::kName) return crashes.Command(rest, error);
    if (name == FakeRemoteConfig::kName) return remoteConfig.Command(rest, error);
    if (name == FakeAdMediation::kName) return ads.Command(rest, error);
    if (name == FakeAppOpenAds::kName) return appOpenAds.Command(rest, error);
    if (name == FakeConsent::kName) return consent.Command(rest, error);
    if (name == FakeStore::kName) return store.Command(rest, error);
    if (name == FakeReachability::kName) return reachability.Command(rest, error);
    if (name == FakeNotifications::kName) return notifications.Command(rest, error);
    if (name == FakeGallery::kName) return gallery.Command(rest, error);
    if (name == FakeUrlOpener::kName) return urlOpener.Command(rest, error);
    // The list of known names is written out by hand, so a new service needs an entry here as well
    // as in the chain above, in services() and in State.
    return fake_words::Fail(error,
                            "fake: unknown service \"" + name +
                                "\" (known: dependencies, analytics, attribution, crashes, remoteconfig, "
                                "notifications, gallery, url, ads, appopen, consent, store, network)");
}

nlohmann::ordered_json FakeServices::State() const {
    return {{FakeDependencyCheck::kName, dependencies.State()},
            {FakeAnalytics::kName, analytics.State()},
            {FakeAttribution::kName, attribution.State()},
            {FakeCrashReporter::kName, crashes.State()},
            {FakeRemoteConfig::kName, remoteConfig.State()},
            {FakeAdMediation::kName, ads.State()},
            {FakeAppOpenAds::kName, appOpenAds.State()},
            {FakeConsent::kName, consent.State()},
            {FakeStore::kName, store.State()},
            {FakeReachability::kName, reachability.State()},
            {FakeNotifications::kName, notifications.State()},
            {FakeGallery::kName, gallery.State()},
            {FakeUrlOpener::kName, urlOpener.State()}};
}

}  // namespace zv
