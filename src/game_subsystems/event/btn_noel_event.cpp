/*
 * Decides at each enable whether the stage's event button shows, and opens the event popup through
 * the screen flow when it is pressed. While the button shows, the popup's pages are asked for
 * every frame, and a routine rewrites the time left once a minute.
 */
#include "event/btn_noel_event.h"

#include "core/global_field_utils.h"
#include "core/wiring.h"
#include "event/event_screens.h"
#include "event/noel_event_popup.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "services/ab_test_manager.h"

namespace zevora {

void BtnNoelEvent::Awake() {
    btn = object().Get<zv::Button>();
    canvas = object().Get<zv::CanvasGroup>();
    CheckWired(btn != nullptr, "BtnNoelEvent", "btn");
    CheckWired(canvas != nullptr, "BtnNoelEvent", "canvas");
    CheckWired(screens != nullptr, "BtnNoelEvent", "screens");
    if (btn)
        _connections += btn->onClick.Subscribe(
            [this] {
                if (screens) screens->ActiveNoelEventPopup();
            },
            this);
}

void BtnNoelEvent::OnEnable() {
    bool show = GlobalFieldUtils::TIME_START_GAME_LEVEL() != 0 && ABTestManager::ACTIVE_EVENT_NOEL();
    shown_ = show;
    if (show) popupPages_.AskAhead();
    // Hidden through the canvas group, not by deactivating the object, so the component itself
    // stays enabled.
    if (canvas) {
        canvas->alpha = show ? 1.0f : 0.0f;
        canvas->interactable = show;
        canvas->blocksRaycasts = show;
    }
    // Stops the loop of an earlier enable, so two never write the text side by side.
    corTimeEvent.Stop();
    corTimeEvent = StartRoutine(RefreshTime());
}

void BtnNoelEvent::Update() {
    if (shown_) popupPages_.AskAhead();
}

zv::Routine BtnNoelEvent::RefreshTime() {
    while (true) {
        // Asked again on each pass, so the loop ends itself once the event is off; the next enable
        // starts a new one.
        if (!ABTestManager::ACTIVE_EVENT_NOEL()) co_return;
        if (textTime) textTime->SetText(NoelEventPopup::CalculateTimeEvent());
        co_await zv::WaitForSeconds(60);
    }
}

}  // namespace zevora
