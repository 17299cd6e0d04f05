// Scriptable ad network for tests and the automation script. Loads answer one frame later;
// what a shown advertisement does is scripted per format, and by default it plays through
// on its own the next frame (an interstitial closes, a rewarded video pays, then closes).
// Words (after "fake ads"):
//   fill on|off          later loads fill (default on) or fail
//   inter close|fail|hold        what a shown interstitial does (default close)
//   rewarded watch|close|fail|hold   what a shown rewarded video does (default watch)
//   close                the held advertisement closes (a rewarded video without pay)
//   watch                the held rewarded video pays, then closes
//   revenue X            US dollars each impression earns (default 0.01; "none" sends
//                        impressions without a revenue value)
//   clear                back to the start
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_mediation.h"

namespace zv {

class FakeAdMediation final : public IAdMediation {
  public:
    static constexpr const char* kName = "ads";
    enum class Outcome { Complete, Close, Fail, Hold };

    void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
    void InitAdQuality(const std::string& appKey) override { adQualityKey = appKey; }
    void SetConsent(bool given) override { consent = given; }
    void SetMetaData(const std::string& key, const std::string& value) override { metaData[key] = value; }
    void ValidateIntegration() override { ++validateCalls; }
    void Init(const std::string& appKey) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interReady_; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
    void ShowRewardedVideo() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override { bannerVisible = bannerLoaded; }
    void HideBanner() override { bannerVisible = false; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    // A new run of the game: the old listener and whatever was on screen are gone; the
    // scripted behaviour stays.
    void Rebind();

    // Script from code.
    bool fill = true;
    Outcome interOutcome = Outcome::Complete;
    Outcome rewardedOutcome = Outcome::Complete;
    std::optional<double> revenue = 0.01;
    // The held advertisement finishes: paid (rewarded only) or closed.
    bool FinishHeld(bool paid);

    // What the game did.
    std::string adQualityKey, appKey;
    std::optional<bool> consent;
    std::map<std::string, std::string> metaData;
    int validateCalls = 0;
    bool initialized = false;
    int interLoads = 0, rewardedLoads = 0, bannerLoads = 0;
    int interShows = 0, rewardedShows = 0;
    bool bannerLoaded = false, bannerVisible = false;
    std::vector<bool> pauses;
    std::string showing;  // "", "interstitial", "rewarded"

  private:
    void impression(const std::string& unit);
    void post(std::function<void(IAdMediationListener&)> fn);
    void finish(const std::string& what, Outcome outcome);

    IAdMediationListener* listener_ = nullptr;
    bool interReady_ = false, rewardedReady_ = false;
    bool interLoading_ = false, rewardedLoading_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
