// Scriptable consent service for tests and the automation script. Answers arrive one frame
// later. By default no form is required and advertising may be requested.
// Words (after "fake consent"):
//   required yes|no        whether the region asks for consent (default no)
//   answer accept|refuse|hold   what the player does with a form (default accept); a held
//                          form waits for "fake consent accept" or "fake consent refuse"
//   accept / refuse        the held form is answered
//   error update|form|none the next consent step fails there (default none)
//   privacy yes|no         whether privacy options are offered (default: as required)
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/consent.h"

namespace zv {

class FakeConsent final : public IConsent {
  public:
    static constexpr const char* kName = "consent";
    enum class Answer { Accept, Refuse, Hold };

    void RequestInfoUpdate(const ConsentRequest& request, Done done) override;
    void LoadAndShowFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    bool CanRequestAds() const override { return !required || accepted_; }
    bool PrivacyOptionsRequired() const override { return privacy ? *privacy : required; }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    void Rebind();
    bool AnswerHeld(bool accept);

    bool required = false;
    Answer answer = Answer::Accept;
    std::string failAt;  // "update", "form" or ""
    std::optional<bool> privacy;

    int updates = 0;
    int formsShown = 0;
    std::optional<ConsentRequest> lastRequest;
    bool formShowing = false;

  private:
    void showForm(Done done);
    bool accepted_ = false;
    Done held_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
