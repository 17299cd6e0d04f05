#include "result/result_panel.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/global_field_utils.h"
#include "core/screen_navigator.h"
#include "core/wiring.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "result/character_result.h"
#include "result/result_interfaces.h"
#include "services/analytic_handle.h"
#include "services/attribution_tracking_event.h"

namespace zevora {

void ResultPanel::Awake() {
    CheckWired(screens, "ResultPanel", "screens");
    CheckWired(buttonNext != nullptr, "ResultPanel", "buttonNext");
    CheckWired(buttonIdle != nullptr, "ResultPanel", "buttonIdle");
    viewFeature = object().GetInChildren<IViewFeature>(true);
    viewReward = object().GetInChildren<IViewReward>(true);
    photo = object().GetInChildren<IPhoto>(true);
    noelProgress = object().GetInChildren<INoelProgress>(true);
    if (buttonNext)
        _connections += buttonNext->onClick.Subscribe(
            [this] {
                if (screens) screens->BackToGameplay();
            },
            this);
    if (buttonIdle)
        _connections += buttonIdle->onClick.Subscribe(
            [this] {
                if (screens) screens->ShowIdle();
            },
            this);
}

ICharacterResult* ResultPanel::characterResult() {
    if (!_characterResult) _characterResult = object().GetInChildren<ICharacterResult>(true);
    return _characterResult;
}

void ResultPanel::ShowResult(const DataCharacter& _data, int _adsCount) {
    object().SetActive(true);
    if (bgFront && !backs.empty()) bgFront->SetSprite(backs[zv::random().Range(0, static_cast<int>(backs.size()))]);
    if (bgBack) bgBack->SetEnabled(false);
    if (bgFront) bgFront->SetEnabled(true);
    if (lastArea) {
        lastArea->alpha = 0;
        lastArea->interactable = false;
    }
    ICharacterResult* character = characterResult();
    if (character)
        character->ShowResult(&_data);
    else
        zv::Log::Error("ResultPanel: no result character below the result screen");
    int32_t done = GlobalFieldUtils::TIME_MAKE_UP_DONE() + 1;
    GlobalFieldUtils::SetTIME_MAKE_UP_DONE(done);
    if (done <= 20) AttributionTrackingEvent::SendEventTimePlay(done);
    int32_t started = GlobalFieldUtils::TIME_START_GAME_LEVEL();
    if (started <= 100) SendAnalyticsEvent("win_level_" + std::to_string(started));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayResultMusic(character && character->ClothesNoel());
    StartRoutine(WaitAndEnd());
    if (viewFeature) viewFeature->StartFeature(_adsCount);
}

zv::Routine ResultPanel::WaitAndEnd() {
    canTap = true;
    if (textTaptap) textTaptap->SetActive(true);
    co_await zv::WaitForSeconds(timeProgess);
    canTap = false;
    if (viewFeature) viewFeature->EndFeature();
    if (textTaptap) textTaptap->SetActive(false);
    if (!photo) co_return;  // without the photo the sequence stops here
    zv::Weak<ResultPanel> self(this);
    photo->TakeScreenShotNow(
        [self] {
            ResultPanel* p = self.get();
            if (!p) return;
            if (ICharacterResult* c = p->characterResult()) c->EndShow();
            if (p->bgBack) p->bgBack->SetEnabled(true);
            if (p->bgFront) p->bgFront->SetEnabled(false);
        },
        [self] {
            ResultPanel* p = self.get();
            if (!p) return;
            if (p->viewReward)
                p->viewReward->ShowRewardClaim([self] {
                    if (ResultPanel* q = self.get())
                        if (q->noelProgress) q->noelProgress->ActiveProgress();
                });
            if (p->lastArea) {
                p->lastArea->alpha = 1;
                p->lastArea->interactable = true;
                p->lastArea->blocksRaycasts = true;
            }
        });
}

void ResultPanel::Update() {
    if (!canTap) return;
    if (zv::input().pointerDown()) velScale = strenghScale;
    SpringFeel::CalcDampedSpringMotionParams(param, zv::time().deltaTime(), frequency, dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, 0, param);
    if (bgFront) {
        bgFront->object().rect().localScale.x = 1 + currentScale;
        bgFront->object().rect().localScale.y = 1 + currentScale;
    }
}

}  // namespace zevora
