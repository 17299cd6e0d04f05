/*
 * Shows or hides the special-offer button through its canvas group and opens the offer panel on a
 * click. OnEnable picks the starting state, and Update hides the button once the offer is owned.
 */
#include "monetization/btn_special_offer.h"

#include "core/global_field_utils.h"
#include "monetization/purchase_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace zevora {

void BtnSpecialOffer::Awake() {
    btn = object().Get<zv::Button>();
    canvas = object().Get<zv::CanvasGroup>();
    CheckWired(static_cast<bool>(screens), "BtnSpecialOffer", "screens");
    if (btn) _connections += btn->onClick.Subscribe([this] { OnClick(); }, this);
}

// A start-level value of 0 hides the button. An owned offer matches neither branch and is left to
// Update.
void BtnSpecialOffer::OnEnable() {
    if (GlobalFieldUtils::TIME_START_GAME_LEVEL() == 0)
        ActiveBtn(false);
    else if (!PurchaseManager::SpecialOffer())
        ActiveBtn(true);
}

void BtnSpecialOffer::Update() {
    if (PurchaseManager::SpecialOffer()) ActiveBtn(false);
}

// Works on the canvas group and leaves the object active, so Update keeps running while the button
// is hidden.
void BtnSpecialOffer::ActiveBtn(bool _active) {
    if (!canvas) return;
    canvas->alpha = _active ? 1.0f : 0.0f;
    canvas->interactable = _active;
    canvas->blocksRaycasts = _active;
}

void BtnSpecialOffer::OnClick() {
    if (IMonetizationScreens* ui = screens.get()) ui->ShowGiftCoinPanel();
}

}  // namespace zevora
