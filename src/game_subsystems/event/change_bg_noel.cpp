#include "event/change_bg_noel.h"

#include "core/wiring.h"
#include "platform/ui/image.h"
#include "services/ab_test_manager.h"

namespace zevora {

void ChangeBGNoel::Awake() {
    CheckWired(imageChange != nullptr, "ChangeBGNoel", "imageChange");
    CheckWired(noel != nullptr, "ChangeBGNoel", "noel");
    if (imageChange) spriteRoot = imageChange->sprite;
}

void ChangeBGNoel::OnEnable() {
    if (!imageChange) return;
    imageChange->sprite = ABTestManager::ACTIVE_EVENT_NOEL() && noel ? noel : spriteRoot;
}

}  // namespace zevora
