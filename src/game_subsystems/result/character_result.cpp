/*
 * Keeps its own copy of the last look it was given and dresses the skeleton from that copy, so a
 * null call draws the kept look again. Hiding only sets the group's alpha to 0; the object stays
 * active.
 */
#include "result/character_result.h"

#include "core/outfit_skin.h"
#include "idle/orlu_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"

namespace zevora {

void CharacterResult::Awake() {
    canvasGroup = object().Get<zv::CanvasGroup>();
}

void CharacterResult::ShowResult(const DataCharacter* _data) {
    if (_data) {
        if (zv::CanvasGroup* g = canvasGroup.get()) g->alpha = 1;
        dataCharacter = *_data;
        if (OrluManager* orlu = OrluManager::Instance()) orlu->SaveCharacter(dataCharacter);
    }
    if (zv::SkeletonGraphic* s = skeleton.get()) DressSkeleton(*s, dataCharacter);
}

void CharacterResult::EndShow() {
    if (zv::CanvasGroup* g = canvasGroup.get()) g->alpha = 0;
}

bool CharacterResult::ClothesNoel() {
    // Both ids must pass: skirt 24 with shirt 23 gives false.
    return dataCharacter.idSkirt > 23 && dataCharacter.idShirt > 23;
}

}  // namespace zevora
