// Every scriptable fake in one place, for tests and the automation script:
//   zv::FakeServices fakes;
//   zv::Services services = fakes.services();
//   engine.SetService<zv::Services>(&services);
//   fakes.Command({"fake", "remoteconfig", "succeed", "{\"ORDER_ITEM\":1}"}, &error);
// Services: dependencies, analytics, attribution, crashes, remoteconfig, gallery, url. The services not
// faked yet stay null in services().
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/fakes/fake_analytics.h"
#include "platform/sdk/fakes/fake_attribution.h"
#include "platform/sdk/fakes/fake_crash_reporter.h"
#include "platform/sdk/fakes/fake_dependency_check.h"
#include "platform/sdk/fakes/fake_gallery.h"
#include "platform/sdk/fakes/fake_remote_config.h"
#include "platform/sdk/fakes/fake_url_opener.h"
#include "platform/sdk/services.h"

namespace zv {

struct FakeServices {
    FakeDependencyCheck dependencies;
    FakeAnalytics analytics;
    FakeAttribution attribution;
    FakeCrashReporter crashes;
    FakeRemoteConfig remoteConfig;
    FakeGallery gallery;
    FakeUrlOpener urlOpener;

    Services services();
    // `words` is "[fake] SERVICE WORDS…"; an unknown service is an error naming it.
    bool Command(const std::vector<std::string>& words, std::string* error);
    // Every fake's state by service name (for the script's state dump).
    nlohmann::ordered_json State() const;
};

}  // namespace zv
