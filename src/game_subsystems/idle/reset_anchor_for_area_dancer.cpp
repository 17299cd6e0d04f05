/*
 * Pins a layout object to a single anchor point at its current size, then may move it to another
 * parent. Start schedules this with a delay, and Force does it at once.
 */
#include "idle/reset_anchor_for_area_dancer.h"

#include "platform/routine/routine.h"
#include "platform/scene/scene_object.h"

namespace zevora {

zv::Routine ResetLater(ResetAnchorForAreaDancer* self) {
    co_await zv::WaitForSeconds(0.5);
    // A Force during the wait has set the flag, so the delayed pass leaves that result alone.
    if (!self->wasReset) self->reset();
}

void ResetAnchorForAreaDancer::Start() {
    StartRoutine(ResetLater(this));
}

void ResetAnchorForAreaDancer::Force() {
    wasReset = true;
    reset();
}

void ResetAnchorForAreaDancer::reset() {
    zv::RectTransform& r = object().rect();
    // Read before the anchors move, because the size of a stretched rectangle depends on them.
    // Once both anchors meet in one point, sizeDelta is the full size.
    zv::Vec2 size = r.size();
    zv::Vec2 point{0.5f, 0.5f};
    switch (textAnchor) {
        case zv::AnchorPreset::UpperLeft:
            point = {0, 1};
            break;
        case zv::AnchorPreset::UpperCenter:
            point = {0.5f, 1};
            break;
        case zv::AnchorPreset::UpperRight:
            point = {1, 1};
            break;
        case zv::AnchorPreset::MiddleLeft:
            point = {0, 0.5f};
            break;
        case zv::AnchorPreset::MiddleRight:
            point = {1, 0.5f};
            break;
        case zv::AnchorPreset::LowerLeft:
            point = {0, 0};
            break;
        case zv::AnchorPreset::LowerCenter:
            point = {0.5f, 0};
            break;
        case zv::AnchorPreset::LowerRight:
            point = {1, 0};
            break;
        default:
            break;
    }
    r.anchorMin = r.anchorMax = point;
    r.sizeDelta = size;
    if (!special && parrentNew) object().SetParent(parrentNew, true);
}

}  // namespace zevora
