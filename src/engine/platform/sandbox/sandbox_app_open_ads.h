// The desktop's app-open advertisement: a full-screen test ad over the loading screen,
// with a "Continue" button after one second. Loads take a third of a second; fill comes
// from the sandbox settings. The impression pays a test value of 1500 micros of USD.
#pragma once

#include <memory>
#include <string>

#include "platform/sandbox/sandbox_settings.h"
#include "platform/sdk/app_open_ads.h"

namespace zv {

class SandboxAppOpenAds final : public IAppOpenAds {
  public:
    explicit SandboxAppOpenAds(const SandboxSettings& settings) : settings_(settings) {}
    void Load(const std::string& unitId, LoadDone done) override;

  private:
    SandboxSettings settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
