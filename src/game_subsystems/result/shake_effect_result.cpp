/*
 * Steps one damped spring per frame while the panel allows tapping and derives scales and alphas
 * from its value; outside that phase they keep their last state.
 */
#include "result/shake_effect_result.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "result/result_panel.h"

namespace zevora {

void ShakeEffectResult::Awake() {
    resultPanel = object().Get<ResultPanel>();
}

void ShakeEffectResult::Update() {
    if (!resultPanel || !resultPanel->canTap) return;
    if (zv::input().pointerDown()) currentShake = offset;
    // The coefficients depend on the frame time, so they are worked out anew before each step.
    SpringFeel::CalcDampedSpringMotionParams(tDamped, zv::time().deltaTime(), frequency, dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentShake, vel, 0, tDamped);
    for (zv::SceneObject* s : shakes) s->rect().localScale = {1 + currentShake, 1 + currentShake, 1};
    // A shake of 0.1 gives alpha 0.4; above 0.15 the image is fully opaque.
    for (zv::Image* i : images) i->color.a = currentShake > 0.15f ? 1 : currentShake * 4;
    if (character) character->rect().localScale = {1 + 0.05f * currentShake, 1 + 0.05f * currentShake, 1};
}

}  // namespace zevora
