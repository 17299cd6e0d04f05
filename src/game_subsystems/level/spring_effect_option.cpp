#include "level/spring_effect_option.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace zevora {

void SpringEffectOption::MakeEffect() {
    // A redeal while the card is already hidden must not stack a second wobble.
    if (corEffect.running()) corEffect.Stop();
    corEffect = StartRoutine(Effect());
}

zv::Routine SpringEffectOption::Effect() {
    for (;;) {
        for (int i = 0; i < 5; ++i) {
            currentPos = 0.03f;
            co_await zv::EndOfFrame();
        }
        co_await zv::WaitForSeconds(3);
    }
}

void SpringEffectOption::Update() {
    SpringFeel::CalcDampedSpringMotionParams(tDamped, zv::time().deltaTime(), frequency, dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentPos, vel, 0, tDamped);
    object().rect().localScale = {1 - currentPos, 1 + currentPos, 1};
}

}  // namespace zevora
