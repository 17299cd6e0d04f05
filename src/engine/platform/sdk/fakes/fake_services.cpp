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
    s.gallery = &gallery;
    s.urlOpener = &urlOpener;
    return s;
}

bool FakeServices::Command(const std::vector<std::string>& words, std::string* error) {
    size_t i = (!words.empty() && words[0] == "fake") ? 1 : 0;
    if (i >= words.size()) return fake_words::Fail(error, "fake: missing a service name");
    const std::string& name = words[i];
    std::vector<std::string> rest(words.begin() + static_cast<long>(i) + 1, words.end());
    if (name == FakeDependencyCheck::kName) return dependencies.Command(rest, error);
    if (name == FakeAnalytics::kName) return analytics.Command(rest, error);
    if (name == FakeAttribution::kName) return attribution.Command(rest, error);
    if (name == FakeCrashReporter::kName) return crashes.Command(rest, error);
    if (name == FakeRemoteConfig::kName) return remoteConfig.Command(rest, error);
    if (name == FakeGallery::kName) return gallery.Command(rest, error);
    if (name == FakeUrlOpener::kName) return urlOpener.Command(rest, error);
    return fake_words::Fail(error, "fake: unknown service \"" + name +
                                       "\" (known: dependencies, analytics, attribution, crashes, remoteconfig, gallery, url)");
}

nlohmann::ordered_json FakeServices::State() const {
    return {{FakeDependencyCheck::kName, dependencies.State()},
            {FakeAnalytics::kName, analytics.State()},
            {FakeAttribution::kName, attribution.State()},
            {FakeCrashReporter::kName, crashes.State()},
            {FakeRemoteConfig::kName, remoteConfig.State()},
            {FakeGallery::kName, gallery.State()},
            {FakeUrlOpener::kName, urlOpener.State()}};
}

}  // namespace zv
