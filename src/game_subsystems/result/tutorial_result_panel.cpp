/*
 * Shows the hand on the first enabling and stores a key; a later enabling finds the key and
 * destroys the object instead.
 */
#include "result/tutorial_result_panel.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace zevora {

void TutorialResultPanel::OnEnable() {
    if (zv::prefs().HasKey(KEY_TUT_RESULT_PANEL)) {
        if (hand) hand->SetEnabled(false);
        zv::scene().Destroy(&object());
        return;
    }
    if (hand) hand->SetEnabled(true);
    zv::prefs().SetInt(KEY_TUT_RESULT_PANEL, 1);
}

}  // namespace zevora
