// The app-open ad service: one full-screen advertisement loaded at start-up and shown
// while the loading screen finishes. Declared for the app-open controller; the desktop
// sandbox and the fake come later. All callbacks arrive on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zv {

// What an impression earned. `micros` is the value in millionths of `currency`.
struct AdValue {
    int64_t micros = 0;
    std::string currency;
    std::string text;  // the whole record in readable form
};

class IAppOpenAdListener {
  public:
    virtual ~IAppOpenAdListener() = default;
    virtual void OnPaid(const AdValue& /*value*/) {}
    virtual void OnImpressionRecorded() {}
    virtual void OnClicked() {}
    virtual void OnFullScreenOpened() {}
    virtual void OnFullScreenClosed() {}
    virtual void OnFullScreenFailed(const std::string& /*error*/) {}
};

// One loaded advertisement. Destroy() releases it; after that it cannot be shown.
class IAppOpenAd {
  public:
    virtual ~IAppOpenAd() = default;
    virtual void SetListener(IAppOpenAdListener* listener) = 0;
    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
};

class IAppOpenAds {
  public:
    virtual ~IAppOpenAds() = default;
    // Exactly one of `ad` and a non-empty `error` is given to `done`.
    using LoadDone = std::function<void(std::shared_ptr<IAppOpenAd> ad, const std::string& error)>;
    virtual void Load(const std::string& unitId, LoadDone done) = 0;
};

}  // namespace zv
