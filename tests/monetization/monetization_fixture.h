// The advertising and store side on the scriptable fakes: the managers as the scene holds
// them, the analytics facade switched on, and helpers to read what reached the sinks.
#pragma once

#include <string>
#include <vector>

#include "monetization/ads_manager.h"
#include "monetization/mediation_utils.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/fakes/fake_services.h"
#include "platform/ui/app_events.h"
#include "services/analytic_handle.h"
#include "support/game_fixture.h"

namespace zevora::testing {

class MonetizationFixture : public GameFixture {
  protected:
    MonetizationFixture() {
        services = fakes.services();
        engine->SetService<zv::Services>(&services);
        engine->SetService<zv::AppEvents>(&appEvents);
        fakes.analytics.SetCollectionEnabled(true);
        managers = engine->scene().CreateObject("Managers");
        analytic = managers->AddComponent<AnalyticHandle>();
        analytic->sdkInitialized = true;
        mediation = managers->AddComponent<MediationUtils>();
        ads = managers->AddComponent<AdsManager>();
        Frame();
    }

    // The scene goes first: its components let go of the fakes as they are destroyed.
    ~MonetizationFixture() override { engine.reset(); }

    // Initialises the mediation SDK and lets the first loads answer.
    void StartAds() {
        ads->InitMediation();
        Run(0.1);
    }

    std::vector<std::string> Analytics() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.analytics.events()) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> Attribution() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.attribution.events()) names.push_back(e.name);
        return names;
    }
    const zv::CapturedAnalyticsEvent* AnalyticsEvent(const std::string& name) const {
        for (const auto& e : fakes.analytics.events())
            if (e.name == name) return &e;
        return nullptr;
    }
    void ClearSinks() {
        fakes.analytics.Clear();
        fakes.attribution = zv::FakeAttribution();
    }

    zv::FakeServices fakes;
    zv::Services services;
    zv::AppEvents appEvents;
    zv::SceneObject* managers = nullptr;
    AnalyticHandle* analytic = nullptr;
    MediationUtils* mediation = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace zevora::testing
