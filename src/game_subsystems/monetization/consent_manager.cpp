/*
 * Runs the consent step and then starts advertising through a stored callback. Start supplies the
 * three callbacks and Init sends the request; the answer goes to OnConsentInfoUpdated, and the
 * form's end to OnFormDismissed. The callback runs from either of those two, depending on how far
 * the step got.
 */
#include "monetization/consent_manager.h"

#include "content/build_settings.h"
#include "content/run_statics.h"
#include "core/global_field_utils.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"

namespace zevora {

ConsentManager* ConsentManager::Instance = nullptr;
namespace {
// Clears the static pointer when RunStatics resets, so it does not carry over into the next run.
const bool kReset = RunStatics::OnReset([] { ConsentManager::Instance = nullptr; });

zv::IConsent* Sdk() {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->consent : nullptr;
}
}  // namespace

void ConsentManager::Awake() {
    Instance = this;
    BuildSettings settings = BuildSettings::Load();
    _isDebug = settings.consentDebugEea;
    _testDeviceIds = settings.consentTestDeviceIds;
}

void ConsentManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The world is frozen with time scale 0 and released with 1; the scale in force before the form is
// not remembered.
void ConsentManager::Start() {
    InitConsent(
        [] {
            if (IOpenAdsHandle* openAds = GlobalFieldUtils::OpenAdsHandle()) openAds->LoadAppOpenAd();
            if (AdsManager* ads = AdsManager::Instance()) ads->InitMediation();
        },
        [] { zv::time().SetTimeScale(0); }, [] { zv::time().SetTimeScale(1); });
}

void ConsentManager::InitConsent(std::function<void()> callback, std::function<void()> pauseFunc,
                                 std::function<void()> resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Init();
}

// The debug region and test devices are sent only in debug mode. Without a consent service the
// error path is taken directly.
void ConsentManager::Init() {
    zv::ConsentRequest request;
    request.tagUnderAgeOfConsent = false;
    if (_isDebug) {
        request.debugGeographyEea = true;
        request.testDeviceIds = _testDeviceIds;
    }
    zv::IConsent* sdk = Sdk();
    if (!sdk) {
        // No consent service in this build: nothing can be asked, so advertising starts.
        OnConsentInfoUpdated(std::string("no consent service"));
        return;
    }
    zv::Weak<ConsentManager> self(this);
    sdk->RequestInfoUpdate(request, [self](const std::optional<std::string>& error) {
        if (ConsentManager* c = self.get()) c->OnConsentInfoUpdated(error);
    });
}

// On an error the world has not been paused yet, so the callback runs without a resume. Otherwise
// the pause comes before the form request, and OnFormDismissed undoes it.
void ConsentManager::OnConsentInfoUpdated(const std::optional<std::string>& consentError) {
    if (consentError) {
        zv::Log::Warning("CONSENT: " + *consentError + " - advertising starts without a form");
        if (_callback) _callback();
        return;
    }
    if (_pauseFunc) _pauseFunc();
    zv::IConsent* sdk = Sdk();
    if (!sdk) return;
    zv::Weak<ConsentManager> self(this);
    sdk->LoadAndShowFormIfRequired([self](const std::optional<std::string>& error) {
        if (ConsentManager* c = self.get()) c->OnFormDismissed(error);
    });
}

// Resumes first, whatever the outcome, so the callback starts in a running world. A form error
// also runs the callback; without one, CanRequestAds must say yes.
void ConsentManager::OnFormDismissed(const std::optional<std::string>& formError) {
    if (_resumeFunc) _resumeFunc();
    if (formError) zv::Log::Warning("CONSENT: " + *formError);
    zv::IConsent* sdk = Sdk();
    if (formError || (sdk && sdk->CanRequestAds())) {
        if (_callback) _callback();
    }
}

void ConsentManager::PauseGame() {
    if (_pauseFunc) _pauseFunc();
}

void ConsentManager::ResumeGame() {
    if (_resumeFunc) _resumeFunc();
}

}  // namespace zevora
