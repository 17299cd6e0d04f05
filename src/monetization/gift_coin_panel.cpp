/*
 * Wires btnX, when set, to close the popup through OnExit.
 */
#include "monetization/gift_coin_panel.h"

#include "platform/ui/button.h"

namespace zevora {

void GiftCoinPanel::Awake() {
    if (btnX) _connections += btnX->onClick.Subscribe([this] { OnExit(); }, this);
}

}  // namespace zevora
