// The app-open advertisement: loaded once after consent, shown by the loading screen when
// its bar is full, and the loading screen is called back when it closes, or at once when
// there is nothing to show, so start-up always goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/global_field_utils.h"
#include "core/singleton_dont_destroy.h"
#include "platform/routine/routine.h"
#include "platform/sdk/app_open_ads.h"
#include "platform/time/clock.h"

namespace zevora {

class AppOpenAdController : public SingletonDontDestroy<AppOpenAdController>,
                            public IOpenAdsHandle,
                            private zv::IAppOpenAdListener {
  public:
    std::string adUnitIdAndroid;
    std::shared_ptr<zv::IAppOpenAd> appOpenAd;
    zv::Ticks _expireTime = 0;
    std::function<void()> onCloseOpenAds;

    const std::string& _adUnitId() const { return adUnitIdAndroid; }
    bool IsAdAvailable() const;

    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;
    void DestroyOpenAds() override;
    // An empty callback keeps the one stored.
    void OnCloseOrLoadFalseOpenAds(std::function<void()> _callBack) override;

  protected:
    void Awake() override;

  private:
    void OnPaid(const zv::AdValue& value) override;
    void OnImpressionRecorded() override;
    void OnClicked() override;
    void OnFullScreenOpened() override;
    void OnFullScreenClosed() override;
    void OnFullScreenFailed(const std::string& error) override;

    void runStoredCallback();
    zv::Routine CloseAtEndOfFrame();
};

}  // namespace zevora
