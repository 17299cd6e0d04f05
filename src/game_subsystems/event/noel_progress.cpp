/*
 * Adds one event point after a level and plays it on the result strip. ActiveProgress shows the
 * strip while points are still to be had. ActiveBtn first draws the progress before the new point,
 * then stores the point and animates the bar to the progress after it. When that fills the
 * segment, the tween's completion lights the icon and starts a delayed opening of the event popup.
 * Disabling the component hides the strip again.
 */
#include "event/noel_progress.h"

#include <string>

#include "core/wiring.h"
#include "event/event_screens.h"
#include "event/noel_event_popup.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"

namespace zevora {

void NoelProgress::Awake() {
    canvas = object().Get<zv::CanvasGroup>();
    CheckWired(canvas != nullptr, "NoelProgress", "canvas");
    CheckWired(imageBar != nullptr, "NoelProgress", "imageBar");
    CheckWired(textProgress != nullptr, "NoelProgress", "textProgress");
    CheckWired(screens != nullptr, "NoelProgress", "screens");
    if (gift)
        _connections += gift->onClick.Subscribe(
            [this] {
                if (screens) screens->ActiveNoelEventPopup();
            },
            this);
}

void NoelProgress::ActiveProgress() {
    // At the last threshold (26) no reward is left to fill towards, so the strip stays hidden and
    // no point is added.
    bool active = ABTestManager::ACTIVE_EVENT_NOEL() &&
                  NoelEventPopup::COUNT_POINT_EVENT() < NoelEventPopup::point().back();
    ActiveBtn(active);
}

void NoelProgress::ActiveBtn(bool _active) {
    shown_ = _active;
    if (_active) popupPages_.AskAhead();
    if (canvas) {
        canvas->alpha = _active ? 1.0f : 0.0f;
        canvas->interactable = _active;
        canvas->blocksRaycasts = _active;
    }
    if (!_active) return;
    // The segment is read before the point is stored, because the new point may move
    // GetIndexReward on to the next reward. With 5 points this gives reward 2, y = 4 and x = 3:
    // the text starts at "3/4", 6 is stored, and the bar fills to 4/4.
    indexReward = NoelEventPopup::GetIndexReward();
    if (textIndexReward) textIndexReward->SetText(std::to_string(indexReward));
    y = NoelEventPopup::GetYProgress(indexReward);
    x = NoelEventPopup::GetXProgress(indexReward);
    if (iconActive) iconActive->SetEnabled(false);
    if (textProgress) textProgress->SetText(std::to_string(x) + "/" + std::to_string(y));
    // GetYProgress returns -1 when there is no next reward, so the divisor falls back to 1.
    float denom = y > 0 ? static_cast<float>(y) : 1.0f;
    if (imageBar) imageBar->SetFillAmount(static_cast<float>(x) / denom);
    int points = NoelEventPopup::COUNT_POINT_EVENT();
    // Stored before the animation starts, so the point is kept even if the strip is left before
    // the bar has filled. The test stops the count at 26.
    if (points <= NoelEventPopup::point().back() - 1) NoelEventPopup::SetCOUNT_POINT_EVENT(points + 1);
    x = x + 1;
    // Without a bar there is no tween, and so no completion to open the popup.
    if (!imageBar) return;
    // The tween can finish after the component is destroyed, so the callback holds a weak
    // reference and gives up when it reads empty.
    zv::Weak<NoelProgress> self(this);
    zv::DOFillAmount(imageBar, static_cast<float>(x) / denom, 0.5f).SetUpdate(true).OnComplete([self] {
        NoelProgress* p = self.get();
        if (!p) return;
        if (p->textProgress) p->textProgress->SetText(std::to_string(p->x) + "/" + std::to_string(p->y));
        // A segment that is not yet full ends here, with just the text updated.
        if (p->x < p->y) return;
        if (p->iconActive) p->iconActive->SetEnabled(true);
        if (p->stripAnimation) p->stripAnimation->RebuildAndPlay();
        p->StartRoutine(p->OpenPopupSoon());
    });
}

void NoelProgress::Update() {
    if (shown_) popupPages_.AskAhead();
}

void NoelProgress::OnDisable() {
    // Also ends the page requests made in Update.
    shown_ = false;
    if (!canvas) return;
    canvas->alpha = 0;
    canvas->interactable = false;
    canvas->blocksRaycasts = false;
}

zv::Routine NoelProgress::OpenPopupSoon() {
    // Whether the player is still on the result is asked after this wait, since they may leave
    // during it.
    co_await zv::WaitForSeconds(0.7);
    if (!screens) co_return;
    // A player who pressed Next or the stage in the meantime has left the result: the popup
    // would open behind the curtain and stop the time it runs on, leaving the game frozen
    // there. The strip's gift button and the stage's event button still open it.
    if (screens->ScreenChanging()) {
        zv::Log::Message(
            "EVENT: the result screen was left before its reward showed; the event popup stays closed");
        co_return;
    }
    screens->ActiveNoelEventPopup();
}

}  // namespace zevora
