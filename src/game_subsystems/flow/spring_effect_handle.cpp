/*
 * currentScale is the squash still left: SpringNow sets it to 0.25 by default, drawn as scale
 * 0.75, and Update springs it towards 0, where an exact 0 means rest.
 */
#include "flow/spring_effect_handle.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace zevora {

void SpringEffectHandle::SpringNow() {
    currentScale = strenghScale;
}

void SpringEffectHandle::Update() {
    if (currentScale == 0) return;
    SpringFeel::CalcDampedSpringMotionParams(param, zv::time().deltaTime(), frequency, dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, 0, param);
    zv::Vec3& s = object().rect().localScale;
    s.x = 1 - currentScale;
    s.y = 1 - currentScale;
}

}  // namespace zevora
