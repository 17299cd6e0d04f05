#include "idle/buy_slot_panel.h"

#include "core/wiring.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void BuySlotPanel::Awake() {
    CheckWired(btnClose != nullptr, "BuySlotPanel", "btnClose");
    if (btnClose) _connections += btnClose->onClick.Subscribe([this] { OnExit(); }, this);
}

void BuySlotPanel::ActiveWithDataStageIndex(int _index) {
    indexStage = _index;
    object().SetActive(true);
}

}  // namespace zevora
