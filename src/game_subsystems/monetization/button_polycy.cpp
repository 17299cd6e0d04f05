#include "monetization/button_polycy.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace zevora {

namespace {
zv::IConsent* Sdk() {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->consent : nullptr;
}
}  // namespace

void ButtonPolycy::Start() {
    if (!_privacyButton) return;
    _connections += _privacyButton->onClick.Subscribe([this] { ShowPrivacyOptionsForm(); }, this);
    _privacyButton->interactable = false;
}

void ButtonPolycy::Update() {
    // The start-up consent step answers a few frames in; follow the service until a form of
    // our own is open.
    if (!formOpen_) refresh();
}

void ButtonPolycy::refresh() {
    zv::IConsent* sdk = Sdk();
    bool required = sdk && sdk->PrivacyOptionsRequired();
    if (!_privacyButton) return;
    _privacyButton->interactable = required;
    // Where the region offers no privacy options, a button that does nothing is not shown.
    if (auto* group = _privacyButton->object().Get<zv::CanvasGroup>()) {
        group->alpha = required ? 1.0f : 0.0f;
        group->blocksRaycasts = required;
    }
}

void ButtonPolycy::ShowPrivacyOptionsForm() {
    zv::Log::Message("Showing privacy options form.");
    zv::IConsent* sdk = Sdk();
    if (!sdk) return;
    formOpen_ = true;
    zv::Weak<ButtonPolycy> self(this);
    sdk->ShowPrivacyOptionsForm([self](const std::optional<std::string>& error) {
        ButtonPolycy* b = self.get();
        if (error) zv::Log::Error("Error showing privacy options form with error: " + *error);
        if (!b) return;
        b->formOpen_ = false;
        b->refresh();
    });
}

}  // namespace zevora
