// The desktop's consent service. The sandbox region comes from the sandbox settings
// ("eea" asks for consent); a request in debug mode for the European Economic Area asks
// too. The form offers Accept and Refuse; the answer is kept in
// <dataDir>/sandbox_consent.json, so the form comes once, and again from the privacy
// button. Without network the consent information cannot be updated.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sandbox/sandbox_settings.h"
#include "platform/scene/object.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/reachability.h"

namespace zv {

class SceneObject;

class SandboxConsent final : public IConsent {
  public:
    SandboxConsent(const std::string& dataDir, const SandboxSettings& settings, const IReachability* network);

    void RequestInfoUpdate(const ConsentRequest& request, Done done) override;
    void LoadAndShowFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    bool CanRequestAds() const override;
    bool PrivacyOptionsRequired() const override { return regionAsks_; }

  private:
    void showForm(Done done);
    void answer(bool accept, Done done);
    void save() const;

    std::string path_;
    SandboxSettings settings_;
    const IReachability* network_;
    bool regionAsks_ = false;
    std::optional<bool> accepted_;  // the stored answer
    Weak<SceneObject> form_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
