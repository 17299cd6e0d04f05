// The ad-mediation service: one interstitial and one rewarded video kept loaded, a
// banner strip, impression revenue records, and the application's pause state passed on.
// Declared for the mediation adapter; the desktop sandbox and the fake come later.
//
// Every listener call arrives on the main thread. A show that fails is reported through
// the listener, never by a return value.
#pragma once

#include <optional>
#include <string>

namespace zv {

// One paid (or unpaid) impression as the mediation service reports it.
struct ImpressionData {
    std::string country;
    std::string adUnit;  // the ad format ("interstitial", "rewarded_video", "banner")
    std::string placement;
    std::string adNetwork;
    std::string instanceName;
    std::optional<double> revenue;  // US dollars; empty when the network did not say
    std::string encryptedCpm;
};

enum class BannerSize { Smart, Adaptive };
// The banner's height in canvas units, across the whole width at the bottom of the screen.
inline constexpr float kBannerHeight = 150;
enum class BannerPosition { Top, Bottom };

class IAdMediationListener {
  public:
    virtual ~IAdMediationListener() = default;
    virtual void OnInitialized() {}
    virtual void OnRewardedAvailable() {}
    virtual void OnRewardedUnavailable() {}
    virtual void OnRewardedOpened() {}
    virtual void OnRewardedClosed() {}
    virtual void OnRewardedPaid() {}  // watched through: the reward is due
    virtual void OnRewardedShowFailed(const std::string& /*error*/) {}
    virtual void OnRewardedClicked() {}
    virtual void OnInterstitialReady() {}
    virtual void OnInterstitialLoadFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialOpened() {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialShowFailed(const std::string& /*error*/) {}
    virtual void OnInterstitialClosed() {}
    virtual void OnInterstitialShowSucceeded() {}
    virtual void OnBannerLoaded() {}
    virtual void OnBannerLoadFailed(const std::string& /*error*/) {}
    virtual void OnBannerClicked() {}
    virtual void OnBannerScreenPresented() {}
    virtual void OnBannerScreenDismissed() {}
    virtual void OnBannerLeftApplication() {}
    virtual void OnImpression(const ImpressionData& /*impression*/) {}
};

class IAdMediation {
  public:
    virtual ~IAdMediation() = default;
    // One listener; null detaches it.
    virtual void SetListener(IAdMediationListener* listener) = 0;

    virtual void InitAdQuality(const std::string& appKey) = 0;
    virtual void SetConsent(bool given) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void ValidateIntegration() = 0;            // a self-check that only logs
    virtual void Init(const std::string& appKey) = 0;  // OnInitialized follows

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace zv
