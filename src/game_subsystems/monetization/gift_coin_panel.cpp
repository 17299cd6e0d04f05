/*
 * Closes the popup when btnX is clicked, after checking that the button is wired.
 */
#include "monetization/gift_coin_panel.h"

#include "core/wiring.h"

#include "platform/ui/button.h"

namespace zevora {

void GiftCoinPanel::Awake() {
    CheckWired(btnX != nullptr, "GiftCoinPanel", "btnX");
    if (btnX) _connections += btnX->onClick.Subscribe([this] { OnExit(); }, this);
}

}  // namespace zevora
