/*
 * Loads an app-open ad and shows it on request, handing control back through one stored callback.
 * LoadAppOpenAd fills appOpenAd asynchronously and makes this object its listener. ShowAppOpenAd
 * either shows that ad or runs the callback at once. The ad's close and failure events both lead
 * through CloseAtEndOfFrame to runStoredCallback, so the callback has to be stored before the show
 * is requested. Revenue events go separately to attribution and analytics.
 */
#include "monetization/app_open_ad_controller.h"

#include <cstdio>

#include "content/build_settings.h"
#include "core/first_open.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"
#include "services/ab_test_manager.h"

namespace zevora {

namespace {
constexpr const char* kNetwork = "ZevoraAppOpen";
constexpr const char* kMediationKind = "ZevoraAppOpenNetwork";

zv::Services* Sdk() {
    return zv::engine().service<zv::Services>();
}
}  // namespace

// Lets callers such as ConsentManager reach the controller through the interface without including
// its header.
IOpenAdsHandle* GlobalFieldUtils::OpenAdsHandle() {
    return AppOpenAdController::Instance();
}

// An ad unit id that is already set wins; the build settings only fill an empty one.
void AppOpenAdController::Awake() {
    if (adUnitIdAndroid.empty()) adUnitIdAndroid = BuildSettings::Load().appOpenAdUnitId;
}

bool AppOpenAdController::IsAdAvailable() const {
    return appOpenAd && appOpenAd->CanShow() && zv::time().localNow() < _expireTime;
}

// Any of the three gates (the feature switch, the first-open rule, remove-ads) ends the call
// before a request is made. With no ad held, a later ShowAppOpenAd then goes straight to the
// stored callback.
void AppOpenAdController::LoadAppOpenAd() {
    if (!ABTestManager::SHOW_OPEN_ADS()) return;
    if (!ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN() && IsFirstOpenNew()) return;
    if (PurchaseManager::RemoveAdsPack()) return;
    // The previous ad is destroyed and dropped before the request, so a failed load leaves
    // appOpenAd null and not pointing at an old ad.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    zv::Log::Message("Loading the app open ad.");
    zv::Services* sdk = Sdk();
    if (!sdk || !sdk->appOpenAds) {
        zv::Log::Error("app open ad failed to load an ad with error : no app-open ad service");
        return;
    }
    // The answer can arrive after this component is gone, so the lambda holds a weak reference and
    // gives up when it is empty.
    zv::Weak<AppOpenAdController> self(this);
    sdk->appOpenAds->Load(adUnitIdAndroid,
                          [self](std::shared_ptr<zv::IAppOpenAd> ad, const std::string& error) {
                              AppOpenAdController* c = self.get();
                              if (!c) return;
                              if (!error.empty() || !ad) {
                                  zv::Log::Error("app open ad failed to load an ad with error : " + error);
                                  return;
                              }
                              zv::Log::Message("App open ad loaded with response : " + ad->ResponseInfo());
                              // Four hours from the moment of loading: 4 * 3600 = 14,400 seconds,
                              // in clock ticks. IsAdAvailable compares the same local clock with
                              // it.
                              c->_expireTime = zv::time().localNow() + 4 * 3600 * zv::kTicksPerSecond;
                              c->appOpenAd = std::move(ad);
                              c->appOpenAd->SetListener(c);
                          });
}

void AppOpenAdController::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->CanShow()) {
        appOpenAd->Show();
        return;
    }
    runStoredCallback();
}

// Does nothing when no callback is stored, so a second call after one close has no effect.
void AppOpenAdController::runStoredCallback() {
    if (!onCloseOpenAds) return;
    // The member is emptied before the call, so the callback runs once and may store a new one for
    // the next ad without it being wiped here.
    std::function<void()> cb = std::move(onCloseOpenAds);
    onCloseOpenAds = nullptr;
    cb();
    if (appOpenAd) appOpenAd->Destroy();
}

void AppOpenAdController::DestroyOpenAds() {
    if (appOpenAd) appOpenAd->Destroy();
}

void AppOpenAdController::OnCloseOrLoadFalseOpenAds(std::function<void()> _callBack) {
    if (_callBack) onCloseOpenAds = std::move(_callBack);
}

void AppOpenAdController::OnPaid(const zv::AdValue& value) {
    char line[160];
    std::snprintf(line, sizeof line, "App open ad paid %lld %s.", static_cast<long long>(value.micros),
                  value.currency.c_str());
    zv::Log::Message(line);
    zv::Log::Message(value.text);
    // The value arrives in millionths of a currency unit: 2500 micros are reported as 0.0025.
    double revenue = static_cast<double>(static_cast<float>(value.micros) / 1000000.0f);
    zv::Services* sdk = Sdk();
    if (!sdk) return;
    if (sdk->attribution) {
        zv::AdRevenue r;
        r.network = kNetwork;
        r.source = kMediationKind;
        r.currency = value.currency;
        r.value = revenue;
        r.format = "Open Ads";
        sdk->attribution->ReportAdRevenue(r);
    }
    if (sdk->analytics)
        sdk->analytics->LogEvent("ad_impression", {{"ad_format", "Open Ads"},
                                                   {"ad_platform", kNetwork},
                                                   {"ad_source", kNetwork},
                                                   {"currency", value.currency},
                                                   {"value", revenue},
                                                   {"ad_unit_name", value.text}});
}

void AppOpenAdController::OnImpressionRecorded() {
    zv::Log::Message("App open ad recorded an impression.");
}
void AppOpenAdController::OnClicked() {
    zv::Log::Message("App open ad was clicked.");
}
void AppOpenAdController::OnFullScreenOpened() {
    zv::Log::Message("App open ad full screen content opened.");
}

void AppOpenAdController::OnFullScreenClosed() {
    zv::Log::Message("App open ad full screen content closed.");
    StartRoutine(CloseAtEndOfFrame());
}

void AppOpenAdController::OnFullScreenFailed(const std::string& error) {
    zv::Log::Error("App open ad failed to open full screen content with error : " + error);
    // Start-up waits on this callback: a failed show goes on like a close.
    StartRoutine(CloseAtEndOfFrame());
}

// Waits until the frame ends, so the callback and the ad's Destroy do not run inside the ad's own
// listener call.
zv::Routine AppOpenAdController::CloseAtEndOfFrame() {
    co_await zv::EndOfFrame();
    runStoredCallback();
}

}  // namespace zevora
