// The consent service: whether the player must be asked before advertising, the consent
// form, and the privacy-options form. Declared for the consent step; the desktop sandbox
// and the fake come later. Callbacks arrive on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {

struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    // Testing only: behave as in the European Economic Area for these devices.
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceIds;
};

class IConsent {
  public:
    virtual ~IConsent() = default;
    // An error text, or nothing when the step went well.
    using Done = std::function<void(const std::optional<std::string>& error)>;

    virtual void RequestInfoUpdate(const ConsentRequest& request, Done done) = 0;
    // Shows the form only when consent is required; `done` runs when it is dismissed
    // (at once when no form was needed).
    virtual void LoadAndShowFormIfRequired(Done done) = 0;
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual bool PrivacyOptionsRequired() const = 0;
};

}  // namespace zv
