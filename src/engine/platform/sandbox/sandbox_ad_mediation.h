// The desktop's ad network: test advertisements a player can see and use.
//   interstitial  full screen over the game; its close button appears after 2 s
//   rewarded      full screen with a 5 s countdown; the reward is paid only when it runs
//                 out, so closing early pays nothing
//   banner        a strip at the bottom of the screen once loaded
// Loads take half a second; fill and show failures come from the sandbox settings. Every
// impression (with its test revenue) is appended to <dataDir>/ad_impressions.jsonl.
#pragma once

#include <memory>
#include <string>

#include "platform/sandbox/json_lines_file.h"
#include "platform/sandbox/sandbox_settings.h"
#include "platform/scene/object.h"
#include "platform/sdk/ad_mediation.h"

namespace zv {

class SceneObject;

class SandboxAdMediation final : public IAdMediation {
  public:
    SandboxAdMediation(const std::string& dataDir, const SandboxSettings& settings);

    void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
    void InitAdQuality(const std::string&) override {}
    void SetConsent(bool) override {}
    void SetMetaData(const std::string&, const std::string&) override {}
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interReady_; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
    void ShowRewardedVideo() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool) override {}

    static constexpr double kInterCloseAfter = 2.0;
    static constexpr double kRewardedSeconds = 5.0;

  private:
    void later(double seconds, std::function<void(IAdMediationListener&)> fn);
    void impression(const std::string& unit);
    void buildBanner();

    JsonLinesFile impressions_;
    SandboxSettings settings_;
    IAdMediationListener* listener_ = nullptr;
    bool interReady_ = false, rewardedReady_ = false;
    bool interLoading_ = false, rewardedLoading_ = false;
    bool bannerLoaded_ = false, bannerHidden_ = false;
    Weak<SceneObject> showing_;
    Weak<SceneObject> banner_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
