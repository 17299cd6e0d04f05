// The consent step, once per process: ask the consent service whether the player must be
// asked, show its form when required (the game world frozen meanwhile), and start the
// advertising side (the app-open load, then the mediation SDK) only when advertising is
// allowed, or when the consent information could not be updated.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zevora {

class ConsentManager : public zv::Component {
  public:
    static ConsentManager* Instance;

    bool _isDebug = false;  // from the build settings
    std::vector<std::string> _testDeviceIds;

    void InitConsent(std::function<void()> callback, std::function<void()> pauseFunc,
                     std::function<void()> resumeFunc);
    void Init();
    void OnConsentInfoUpdated(const std::optional<std::string>& consentError);
    void PauseGame();
    void ResumeGame();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnFormDismissed(const std::optional<std::string>& formError);

    std::function<void()> _callback;
    std::function<void()> _pauseFunc;
    std::function<void()> _resumeFunc;
};

}  // namespace zevora
