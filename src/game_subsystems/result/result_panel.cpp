/*
 * Runs the result screen as a timed sequence. ShowResult sets up the background and model, counts
 * the finished make-up and starts WaitAndEnd, which opens a tapping phase of timeProgess seconds
 * and then asks for the photo. The photo's two callbacks swap the backgrounds, start the reward
 * claim and bring back the leave buttons. canTap is the shared switch: WaitAndEnd sets and clears
 * it, while the sparkle loop and the tap handling in Update run only as long as it is true.
 * LoadPages may run beforehand to settle which background comes next.
 */
#include "result/result_panel.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/global_field_utils.h"
#include "core/screen_navigator.h"
#include "core/smart_pool.h"
#include "core/wiring.h"
#include "idle/orlu_manager.h"
#include "idle/text_number_idle_unactive.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/resources/texture_groups.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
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
                // The interstitial is asked for before the screen changes, and the navigation does
                // not wait for it or depend on it.
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowInter();
                if (screens) screens->BackToGameplay();
            },
            this);
    if (buttonIdle)
        _connections += buttonIdle->onClick.Subscribe(
            [this] {
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowInter();
                if (screens) screens->ShowIdle();
            },
            this);
}

ICharacterResult* ResultPanel::characterResult() {
    // Looked up on first use and then kept; a failed search is not remembered, so the next call
    // tries again.
    if (!_characterResult) _characterResult = object().GetInChildren<ICharacterResult>(true);
    return _characterResult;
}

size_t ResultPanel::TakeFrontPick() {
    // Uses the pick LoadPages made, if there is one, so the background shown is the one it kept
    // off the undrawn list. Clearing it afterwards makes the next result draw anew.
    size_t pick = _frontPick ? *_frontPick : DrawFront();
    _frontPick.reset();
    return pick;
}

size_t ResultPanel::DrawFront() const {
    // Needs a non-empty backs list; both paths that lead here test for that first.
    return static_cast<size_t>(zv::random().Range(0, static_cast<int>(backs.size())));
}

void ResultPanel::LoadPages() {
    std::vector<const zv::Texture*> undrawn;
    if (bgFront && !backs.empty()) {
        // An earlier pick that has not been shown yet is kept, so calling this twice does not
        // change the coming background.
        if (!_frontPick) _frontPick = DrawFront();
        const zv::Texture* front = backs[*_frontPick] ? backs[*_frontPick]->texture.get() : nullptr;
        const zv::Texture* behind = bgBack && bgBack->sprite ? bgBack->sprite->texture.get() : nullptr;
        for (const auto& back : backs) {
            const zv::Texture* t = back ? back->texture.get() : nullptr;
            // Lists the backs that will not be on screen: with three different textures and pick
            // 1, those at 0 and 2 are listed, unless bgBack uses one of them.
            if (t && t != front && t != behind) undrawn.push_back(t);
        }
    }
    zv::PrefetchTextureGroups({"result"}, undrawn);
}

void ResultPanel::ShowResult(const DataCharacter& _data, int _adsCount) {
    object().SetActive(true);
    if (bgFront && !backs.empty()) bgFront->SetSprite(backs[TakeFrontPick()]);
    if (bgBack) bgBack->SetEnabled(false);
    if (bgFront) bgFront->SetEnabled(true);
    // The leave buttons are made invisible and inert until ShowLastArea, so the player cannot
    // leave in the middle of the sequence.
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
    // The count is raised before the test, so a stored 19 sends event 20 and a stored 20 sends
    // nothing more.
    if (done <= 20) AttributionTrackingEvent::SendEventTimePlay(done);
    int32_t started = GlobalFieldUtils::TIME_START_GAME_LEVEL();
    if (started <= 100) SendAnalyticsEvent("win_level_" + std::to_string(started));
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayResultMusic(character && character->ClothesNoel());
    StartRoutine(WaitAndEnd());
    if (viewFeature) viewFeature->StartFeature(_adsCount);
}

zv::Routine ResultPanel::WaitAndEnd() {
    // Has to be true before ShowEffects starts, because that loop ends the first time it reads
    // false.
    canTap = true;
    if (textTaptap) textTaptap->SetActive(true);
    StartRoutine(ShowEffects());
    co_await zv::WaitForSeconds(timeProgess);
    canTap = false;
    if (viewFeature) viewFeature->EndFeature();
    if (textTaptap) textTaptap->SetActive(false);
    if (text) text->UpdateText();
    if (OrluManager* orlu = OrluManager::Instance()) orlu->UpdateSkeletonNewCharacter(skeletonNew);
    // The photo and reward callbacks may run after this panel is destroyed, so they hold a weak
    // handle and check it instead of capturing the panel itself.
    zv::Weak<ResultPanel> self(this);
    auto onPhoto = [self] {
        ResultPanel* p = self.get();
        if (!p) return;
        // The live model and front background stay up until the photo reports back; only then does
        // bgBack take over.
        if (ICharacterResult* c = p->characterResult()) c->EndShow();
        if (p->bgBack) p->bgBack->SetEnabled(true);
        if (p->bgFront) p->bgFront->SetEnabled(false);
    };
    auto onPhotoDelay = [self] {
        ResultPanel* p = self.get();
        if (!p) return;
        if (p->viewReward)
            p->viewReward->ShowRewardClaim([self] {
                if (ResultPanel* q = self.get())
                    if (q->noelProgress) q->noelProgress->ActiveProgress();
            });
        p->ShowLastArea();
    };
    if (photo) {
        photo->TakeScreenShotNow(onPhoto, onPhotoDelay);
    } else {
        // Without a photo the screen still leads on, rather than leaving the player stuck.
        zv::Log::Warning("RESULT: no photo below the result screen - going on without it");
        onPhoto();
        onPhotoDelay();
    }
}

void ResultPanel::ShowLastArea() {
    if (!lastArea) return;
    lastArea->alpha = 1;
    lastArea->interactable = true;
    lastArea->blocksRaycasts = true;
}

zv::Routine ResultPanel::ShowEffects() {
    // Nothing stops this routine from outside: it leaves at its first wake-up after canTap goes
    // false, at most one interval later.
    while (canTap) {
        ShowEffect();
        co_await zv::WaitForSeconds(offsetTimeShowEffect);
    }
}

void ResultPanel::ShowEffect() {
    const int dx = zv::random().Range(-5, 5);
    const int dy = zv::random().Range(-5, 5);
    // Effects start from the next button's position, so without that button there is nowhere to
    // place one.
    if (effects.empty() || !buttonNext) return;
    const std::string& name =
        effects[static_cast<size_t>(zv::random().Range(0, static_cast<int>(effects.size())))];
    zv::Camera* cam = zv::engine().service<zv::Camera>();
    if (!cam) return;
    // Sparkles are placed and moved in world units, like the rest of the world's effects.
    zv::Vec2 world = cam->CanvasToWorld(buttonNext->object().rect().position());
    // The scatter of a few units is added in world space, then the point is converted back to
    // canvas space for spawning.
    world = {world.x + static_cast<float>(dx), world.y + static_cast<float>(dy)};
    zv::SceneObject* fx = SmartPool::Spawn(name, cam->WorldToCanvas(world), 0);
    if (!fx) return;
    if (effectLayer) fx->SetParent(effectLayer, true);
    fx->rect().localScale = {0.8f, 0.8f, 0.8f};
    zv::Vec2 top = cam->WorldToCanvas({world.x, world.y + 10});
    zv::Weak<zv::SceneObject> weak(fx);
    // The effect may be destroyed during its 3-second rise, so the weak handle decides whether
    // there is still something to return to the pool.
    zv::DOMove(fx, top, 3).OnComplete([weak] {
        if (zv::SceneObject* o = weak.get()) SmartPool::Despawn(o);
    });
}

void ResultPanel::Update() {
    if (!canTap) return;
    if (zv::input().pointerDown()) {
        // A tap sets the spring's speed rather than adding to it, so quick tapping restarts the
        // bounce without building it up.
        velScale = strenghScale;
        ShowEffect();
    }
    // The coefficients depend on the frame time, so they are worked out again each frame before
    // the spring is moved.
    SpringFeel::CalcDampedSpringMotionParams(param, zv::time().deltaTime(), frequency, dampingRatio);
    // The spring's target is 0, an offset from normal size: a currentScale of 0.05 draws the
    // background at 1.05, and it settles back towards 1.
    SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, 0, param);
    if (bgFront) {
        bgFront->object().rect().localScale.x = 1 + currentScale;
        bgFront->object().rect().localScale.y = 1 + currentScale;
    }
}

}  // namespace zevora
