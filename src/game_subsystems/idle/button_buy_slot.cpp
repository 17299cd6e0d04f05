/*
 * Connects the button's click to the slot offer. The stage index and the stage state are read at
 * the click, not in Awake, so the check and the offer both follow the stage then shown.
 */
#include "idle/button_buy_slot.h"

#include "core/screen_navigator.h"
#include "idle/idle_panel.h"
#include "idle/so_stage_state.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void ButtonBuySlot::Awake() {
    button = object().Get<zv::Button>();
    if (!button) return;
    _connections += button->onClick.Subscribe(
        [this] {
            SO_StageState* stages = SO_StageState::Instance();
            if (!stages || stages->CheckMaxSlot(IdlePanel::currentIndexStage)) return;
            if (screens) screens->ActiveBuySlot(IdlePanel::currentIndexStage);
        },
        this);
}

}  // namespace zevora
