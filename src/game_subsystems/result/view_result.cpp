/*
 * Picks a view target, eases a shown count towards it and settles the tier at the end.
 * StartFeature advances the stored step index, draws the target and starts the sound loop; Update
 * then counts, takes taps and feeds the view bar until EndFeature stops it. The tier's top and the
 * step index live in the preferences and carry over between results.
 */
#include "result/view_result.h"

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "core/global_field_utils.h"
#include "core/number_extensions.h"
#include "platform/engine.h"
#include "platform/math/smooth_damp.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace zevora {

int32_t ViewResult::MAX_VIEW_COUNT() {
    return zv::prefs().GetInt("MAX_VIEW_COUNT", 100000);
}
void ViewResult::SetMAX_VIEW_COUNT(int32_t v) {
    zv::prefs().SetInt("MAX_VIEW_COUNT", v);
}
int32_t ViewResult::TOP_VIEW_INDEX() {
    return zv::prefs().GetInt("TOP_VIEW_INDEX", 0);
}
void ViewResult::SetTOP_VIEW_INDEX(int32_t v) {
    zv::prefs().SetInt("TOP_VIEW_INDEX", v);
}

void ViewResult::Awake() {
    viewReward = object().GetInChildren<IViewReward>(true);
}

void ViewResult::StartFeature(int _adsCount) {
    if (canvasGroup) canvasGroup->alpha = 1;
    SetTOP_VIEW_INDEX(TOP_VIEW_INDEX() + _adsCount + 1);
    // With a top of 100000 the step is 10000 and the spread 9000, so index 1 gives a target of
    // 10000 plus at most 9000, short of index 2.
    const int32_t step = MAX_VIEW_COUNT() / 10;
    const int32_t spread = step - MAX_VIEW_COUNT() / 100;
    const int32_t r = spread > 0 ? zv::random().Range(0, spread) : 0;
    SetView(r + TOP_VIEW_INDEX() * step);
    StartRoutine(PlaySoundViewUp());
}

void ViewResult::SetView(int32_t _viewTarget) {
    if (viewReward) viewReward->StartData();
    StartCaculateView(_viewTarget);
}

void ViewResult::StartCaculateView(int32_t _viewTarget) {
    targetReal = static_cast<float>(_viewTarget);
    targetCurrent = targetReal / 10;
    if (GlobalFieldUtils::TIME_START_GAME_LEVEL() == 1) targetCurrent = targetReal;
    countTap = 0;
    currentVeloView = 0;
    valueOut = 0;
    // A target of 20000 starts at 2000 and gains 900 per tap, so 20 taps reach it. When
    // TIME_START_GAME_LEVEL is 1 the whole target applies at once and taps add 0.
    tapOffset = (targetReal - targetCurrent) / 20;
    canViewUp = true;
}

void ViewResult::Update() {
    if (!canViewUp) return;
    valueOut = zv::SmoothDamp(valueOut, targetCurrent, currentVeloView, 3, zv::time().deltaTime());
    if (zv::input().pointerDown() && countTap < 20) {
        ++countTap;
        targetCurrent += tapOffset;
    }
    const auto shown = static_cast<int64_t>(valueOut);
    if (textView) textView->SetText(NumberExtensions::numberFormat(shown));
    if (textHeart) textHeart->SetText(NumberExtensions::numberFormat(static_cast<int64_t>(valueOut / 1.5f)));
    if (viewReward) viewReward->UpdateViewBar(static_cast<int>(shown));
}

// Goes on while stopSound is true; after EndFeature clears it, one more sound plays before the
// loop ends.
zv::Routine ViewResult::PlaySoundViewUp() {
    stopSound = true;
    while (true) {
        co_await zv::WaitForSeconds(0.07);
        if (auto sound = AssetsUtils::so_DataSound())
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(sound->viewUp);
        if (!stopSound) co_return;
    }
}

void ViewResult::EndFeature() {
    if (canvasGroup) canvasGroup->alpha = 0;
    stopSound = false;
    canViewUp = false;
    const auto final = static_cast<int32_t>(valueOut);
    // Must run before the top is raised below, because it measures the count against the current
    // MAX_VIEW_COUNT.
    if (viewReward) viewReward->SetTopViewCurrent(final);
    if (textNewRecord) textNewRecord->SetText(NumberExtensions::numberFormat(final));
    const int32_t top = MAX_VIEW_COUNT();
    if (final >= top) {
        if (top == 100000 || top == 1000000 || top == 10000000) SetMAX_VIEW_COUNT(top * 10);
        SetTOP_VIEW_INDEX(0);
    }
}

}  // namespace zevora
