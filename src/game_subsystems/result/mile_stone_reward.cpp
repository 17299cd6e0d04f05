/*
 * Switches between the lit and unlit images on every SetOnGift call, but plays the child
 * animations only when process is still false.
 */
#include "result/mile_stone_reward.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"

namespace zevora {

void MileStoneReward::Awake() {
    animations = object().GetAllInChildren<zv::TweenAnimation>(true);
}

void MileStoneReward::SetActive(bool _active) {
    object().SetActive(_active);
}

void MileStoneReward::SetOnGift(bool _onGift) {
    if (imageActive) imageActive->SetEnabled(_onGift);
    if (iconHeartActive) iconHeartActive->SetEnabled(_onGift);
    if (imageUnActive) imageUnActive->SetEnabled(!_onGift);
    // Repeated calls while lit do not restart the animations, and unlighting keeps process set, so
    // only ResetData lets them play again.
    if (_onGift && !process) {
        process = true;
        for (zv::TweenAnimation* a : animations) a->RebuildAndPlay();
    }
}

}  // namespace zevora
