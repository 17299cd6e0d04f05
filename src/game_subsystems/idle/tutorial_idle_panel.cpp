/*
 * Loops a hand from one object to another: the end of each move starts the next, until the manager
 * reports income per second above 0.
 */
#include "idle/tutorial_idle_panel.h"

#include "idle/orlu_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {

void TutorialIdlePanel::Awake() {
    if (rect) rectParrent = rect->parent();
}

void TutorialIdlePanel::OnEnable() {
    // The key is written on the first enable, so enabling the panel again ends the hint here.
    if (zv::prefs().HasKey(KEY_TUT_IDLE_PANEL)) {
        stop();
        return;
    }
    zv::prefs().SetInt(KEY_TUT_IDLE_PANEL, 1);
    moveHand();
}

void TutorialIdlePanel::moveHand() {
    if (!hand || !rect || !rectStage) return;
    hand->rect().SetPosition(rect->rect().position());
    zv::Weak<TutorialIdlePanel> self(this);
    tween = zv::DOMove(hand, rectStage->rect().position(), 2.0f).OnComplete([self] {
        if (TutorialIdlePanel* t = self.get()) t->moveHand();
    });
}

void TutorialIdlePanel::Update() {
    OrluManager* orlu = OrluManager::Instance();
    if (orlu && orlu->MoneyPerSecond > 0) stop();
}

void TutorialIdlePanel::stop() {
    if (stopped_) return;
    stopped_ = true;
    tween.Kill();
    // Goes back under the parent remembered at wake before the destroys below, in case it was
    // moved meanwhile.
    if (rect && rectParrent && rect->parent() != rectParrent) rect->SetParent(rectParrent, true);
    if (hand) zv::scene().Destroy(hand);
    zv::scene().Destroy(&object());
}

}  // namespace zevora
