/*
 * Switches alpha, interaction and raycast blocking together from one channel; alpha alone would
 * leave the invisible bar still catching touches.
 */
#include "idle/bot_area_idle_panel.h"

#include "platform/ui/canvas_group.h"

namespace zevora {

void BotAreaIdlePanel::Awake() {
    if (!so_event_select_idle_character) return;
    _connections += so_event_select_idle_character->Subscribe(
        [this](bool held) {
            if (!canvasGroup) return;
            canvasGroup->alpha = held ? 0.0f : 1.0f;
            canvasGroup->interactable = !held;
            canvasGroup->blocksRaycasts = !held;
        },
        this);
}

}  // namespace zevora
