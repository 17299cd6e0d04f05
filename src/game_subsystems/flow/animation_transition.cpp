/*
 * Plays a list of tween animations once the level's last item has been picked, and puts their
 * objects back when a game starts. On waking, each listed animation's object gets a helper that
 * records its position and scale. The pick channel triggers ActiveTransition, the start channel
 * restores the recorded layout, and the leave channel stops the animations where they are.
 */
#include "flow/animation_transition.h"

#include "content/so_order_item.h"
#include "core/wiring.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"

namespace zevora {

void ReverseAnimTransition::Save() {
    // Position and scale are what Reverse puts back; a rotation or size changed by an animation is
    // not recorded.
    const zv::RectTransform& r = object().rect();
    pos = {r.anchoredPosition.x, r.anchoredPosition.y, 0};
    scale = r.localScale;
}

void ReverseAnimTransition::Reverse() {
    zv::RectTransform& r = object().rect();
    r.localScale = scale;
    r.anchoredPosition = {pos.x, pos.y};
}

void AnimationTransition::Awake() {
    CheckWired(so_PickOptionDone != nullptr, "AnimationTransition", "so_PickOptionDone");
    CheckWired(so_chanel_startgame != nullptr, "AnimationTransition", "so_chanel_startgame");
    if (so_PickOptionDone)
        _connections += so_PickOptionDone->Subscribe(
            [this](Kind kind, int) {
                // Asked for at each pick, so the test uses the item order in force at that moment;
                // without an order nothing plays.
                auto order = ABTestManager::so_OrderItemLevel();
                if (order && order->CheckLastItem(kind)) ActiveTransition();
            },
            this);
    if (so_chanel_startgame) _connections += so_chanel_startgame->Subscribe([this] { Reverse(); }, this);
    // Killed without completion: the result is never asked for.
    if (so_chanel_leaveLevel)
        _connections += so_chanel_leaveLevel->Subscribe(
            [this] {
                for (zv::TweenAnimation* anim : listAnim)
                    if (anim) anim->Kill();
            },
            this);
    reverseAnimTransitions.clear();
    // Recorded on waking, before the channels can start an animation, so the saved layout is the
    // resting one.
    for (zv::TweenAnimation* anim : listAnim) {
        ReverseAnimTransition* rev = nullptr;
        if (anim) {
            rev = anim->object().AddComponent<ReverseAnimTransition>();
            rev->Save();
        }
        // A null entry is pushed for a missing animation too, which keeps both lists in step for
        // the index used in Reverse.
        reverseAnimTransitions.push_back(rev);
    }
}

void AnimationTransition::ActiveTransition() {
    // Two passes: the whole list is rebuilt before anything plays, so no animation is built while
    // another from the list has already been started by this call.
    for (zv::TweenAnimation* anim : listAnim)
        if (anim) anim->Rebuild();
    for (zv::TweenAnimation* anim : listAnim)
        if (anim) anim->Play();
}

void AnimationTransition::Reverse() {
    for (size_t i = 0; i < listAnim.size(); ++i) {
        // The bounds check covers a list that has grown since Awake; such an animation is stopped
        // but not moved back.
        if (i < reverseAnimTransitions.size() && reverseAnimTransitions[i])
            reverseAnimTransitions[i]->Reverse();
        if (listAnim[i]) listAnim[i]->Kill();
    }
    // A fade to 0 lasting 0 seconds clears the background without a visible transition.
    if (transitionBG) zv::DOFade(transitionBG, 0.0f, 0.0f).SetUpdate(true);
}

}  // namespace zevora
