/*
 * Turns a click on its object's button into the UI manager's buy-slot call, unless CheckMaxSlot
 * returns true.
 */
#include "idle/button_buy_slot.h"

#include "flow/ui_manager.h"
#include "idle/idle_panel.h"
#include "idle/so_stage_state.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void ButtonBuySlot::Awake() {
    button = object().Get<zv::Button>();
    if (!button) return;
    button->onClick.Subscribe(
        [] {
            SO_StageState* stages = SO_StageState::Instance();
            // The stage index is read at click time, so one subscription follows stage changes.
            if (!stages || stages->CheckMaxSlot(IdlePanel::currentIndexStage)) return;
            if (UIManager* ui = UIManager::Instance()) ui->ActiveBuySlot(IdlePanel::currentIndexStage);
        },
        this);
}

}  // namespace zevora
