/*
 * Fills in the amount and title, restarts the offline clock and only then shows itself, so old
 * text does not appear.
 */
#include "idle/claim_money_popup.h"

#include "core/number_extensions.h"
#include "core/wiring.h"
#include "idle/orlu_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zevora {

void ClaimMoneyPopup::Awake() {
    CheckWired(btnX != nullptr, "ClaimMoneyPopup", "btnX");
    // The null test is still needed after CheckWired: a button that is not wired must not be
    // dereferenced, and the popup can still open without it.
    if (btnX) _connections += btnX->onClick.Subscribe([this] { OnExit(); }, this);
}

void ClaimMoneyPopup::ActiveWithMoney(int _money, bool _offlineMoney) {
    if (text) text->SetText(std::string("$").append(NumberExtensions::numberFormat(_money)));
    if (textTile) textTile->SetText(_offlineMoney ? "Offline Money" : "You Claim");
    // Offline time counts from this claim.
    if (OrluManager* orlu = OrluManager::Instance()) orlu->SaveLastTimePlay();
    object().SetActive(true);
}

}  // namespace zevora
