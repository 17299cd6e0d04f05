/*
 * Remembers the backdrop's own picture on waking and picks between it and the Christmas picture at
 * each enable.
 */
#include "event/change_bg_noel.h"

#include "core/wiring.h"
#include "platform/resources/texture_groups.h"
#include "platform/ui/image.h"
#include "services/ab_test_manager.h"

namespace zevora {

void ChangeBGNoel::PrefetchWhileEventRuns() {
    if (ABTestManager::ACTIVE_EVENT_NOEL()) zv::PrefetchTextureGroups({"noel"}, true);
}

void ChangeBGNoel::Awake() {
    CheckWired(imageChange != nullptr, "ChangeBGNoel", "imageChange");
    CheckWired(noel != nullptr, "ChangeBGNoel", "noel");
    // Must be read before the first swap, or the Christmas picture would be remembered as the
    // original.
    if (imageChange) spriteRoot = imageChange->sprite;
    PrefetchWhileEventRuns();
}

void ChangeBGNoel::OnEnable() {
    if (!imageChange) return;
    const bool christmas = ABTestManager::ACTIVE_EVENT_NOEL() && noel;
    // An event that began while the game ran: loaded from now on.
    if (christmas) PrefetchWhileEventRuns();
    // Without the event or a Christmas picture, this puts the original back.
    imageChange->sprite = christmas ? noel : spriteRoot;
}

}  // namespace zevora
