/*
 * Keeps the waiting-looks button in step with the roster and turns a press into a dragged dancer.
 * CheckShowList recounts on enabling and on the signal of the idle-character action, and leaves
 * the look to offer in dataFirstIdleCharacter, which OnClickBtn uses. Hiding goes through the
 * canvas group, so the object stays active and its refresh keeps working.
 */
#include "idle/list_idle_character_un_active.h"

#include <string>

#include "content/assets_utils.h"
#include "core/smart_pool.h"
#include "idle/idle_character.h"
#include "idle/idle_panel.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "idle/update_layer_idle_character.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace zevora {

void ListIdleCharacterUnActive::Awake() {
    if (auto action = AssetsUtils::so_actionIdleCharacter())
        _connections += action->SetAction([this] { CheckShowList(); }, this);
}

void ListIdleCharacterUnActive::OnEnable() {
    CheckShowList();
}

zv::CanvasGroup* ListIdleCharacterUnActive::group() {
    if (!_canvasGroup) _canvasGroup = object().Get<zv::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = object().AddComponent<zv::CanvasGroup>();
    return _canvasGroup;
}

void ListIdleCharacterUnActive::CheckShowList() {
    OrluManager* orlu = OrluManager::Instance();
    int count = 0;
    // Cleared first, so that an empty list leaves no old look for a press to pick up.
    dataFirstIdleCharacter = nullptr;
    if (orlu)
        for (const auto& c : orlu->DataSave.dataSaveCharacter)
            if (c && !c->show) {
                ++count;
                // Each match overwrites the one before, so with looks A and B waiting in that
                // order the count is 2 and B is offered.
                dataFirstIdleCharacter = c;
            }
    if (count == 0) {
        HideList();
        return;
    }
    if (textNumberIdleCharacterUnActive) textNumberIdleCharacterUnActive->SetText(std::to_string(count));
    zv::CanvasGroup* g = group();
    g->alpha = 1;
    g->blocksRaycasts = true;
    OrluManager::UpdateSkeletonWithData(skeleton, dataFirstIdleCharacter.get());
}

void ListIdleCharacterUnActive::HideList() {
    zv::CanvasGroup* g = group();
    g->alpha = 0;
    g->blocksRaycasts = false;
}

void ListIdleCharacterUnActive::OnClickBtn() {
    if (!dataFirstIdleCharacter) return;
    auto dancerTemplate = AssetsUtils::idleCharacterTemplate();
    zv::SceneObject* parent = parrentCharacterIdle[static_cast<size_t>(IdlePanel::currentIndexStage)];
    if (!dancerTemplate || !parent) {
        zv::Log::Error("IDLE: no dancer template or stage layer; the look cannot be dragged");
        return;
    }
    // Hiding also stops raycasts, so a second press cannot spawn the same look twice during the
    // drag.
    HideList();
    zv::SceneObject* dancer = SmartPool::Spawn(dancerTemplate->name, object().rect().position(), 0);
    if (!dancer) return;
    dancer->SetParent(parent, true);
    dancer->rect().localScale = {1, 1, 1};
    if (IIdleCharacter* idle = dancer->Get<IIdleCharacter>()) {
        idle->SetDataCharacter(dataFirstIdleCharacter);
        idle->SetFollowCursor(true);
        // Marks the drag for releaseNew, which decides whether the look is placed, deleted or
        // handed back.
        idle->SetIdleCharacterNew();
    }
    if (IUpdateLayer* layer = IdlePanel::updateLayerCurrent()) layer->AddCharacter(dancer);
    if (SO_Event_Bool_Chanel) SO_Event_Bool_Chanel->Raise(true);
}

}  // namespace zevora
